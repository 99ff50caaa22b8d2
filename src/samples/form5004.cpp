/*
 * Describes the query dialog of the sample list. It takes the same ybjl settings and the same word
 * lists as the record dialogs, so a query offers exactly the words a record can be given from its
 * lists.
 */
#include "samples/form5004.h"

#include "grids/gridsettingstable.h"
#include "samples/form5001.h"
#include "samples/sampledesign.h"

QueryDialogDescriptor Form5004::design()
{
    QueryDialogDescriptor d;
    d.name = QStringLiteral("Form5004");
    d.caption = QStringLiteral("样板记录查询");
    d.settings = &GridSettingsTables::get(u"ybjl");
    d.keyColumn = QStringLiteral("ybjl_code");
    d.owner = OpenOwnerList<Form5001>();
    d.rangeKinds = {QStringLiteral("money"), QStringLiteral("sl")};
    d.valueLists = SampleDesign::valueLists();
    // Both pickers of every row open on today's date.
    d.startDate = std::nullopt;
    d.rows = 5;
    d.queriedRows = 5;
    return d;
}

Form5004::Form5004()
    : QueryDialog(design())
{
}
