#pragma once

#include "platform/grid/gridtypes.h"

#include <QString>

class QIODevice;

namespace sheet {

class SheetModel;

// Our sheet file: one UTF-8 XML form for .cel files and for the XML export
// and import. Only what differs from the defaults is written, in a fixed
// order, so the same sheet always gives the same bytes.
bool saveSheetXml(const SheetModel &model, QIODevice *device, QString *error);

// Reads a sheet written by saveSheetXml and replaces the whole sheet with
// it. Malformed input, a DTD or entity, sizes over 10,000,000, positions
// outside the sheet and bad base64 are refused: false, sheet unchanged.
bool loadSheetXml(SheetModel *model, QIODevice *device, QString *error);

} // namespace sheet
