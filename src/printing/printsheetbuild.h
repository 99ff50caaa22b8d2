#pragma once

#include <QPointer>
#include <QString>
#include <QStringView>

class form9001;

namespace sheet {
class SheetGrid;
}

// How every window prints: refer to the print view and show it, show its
// wait panel, let paint and timer events run once, then open a template
// from grid/ (fromTemplate) or keep the sheet the view holds
// (onCurrentSheet); the caller then writes the sheet, and the destructor
// refreshes it and hides the wait panel. While a build is alive the view
// refuses its commands and its closing. A template that cannot be opened is
// reported ("文件不存在。" or "不能打开文件。") and the build is false: the
// caller writes nothing.
class PrintSheetBuild
{
public:
    static PrintSheetBuild fromTemplate(QStringView name);
    static PrintSheetBuild onCurrentSheet();

    PrintSheetBuild(PrintSheetBuild &&other) noexcept;
    PrintSheetBuild &operator=(PrintSheetBuild &&other) noexcept;
    PrintSheetBuild(const PrintSheetBuild &) = delete;
    PrintSheetBuild &operator=(const PrintSheetBuild &) = delete;
    ~PrintSheetBuild();

    explicit operator bool() const { return m_ok; }
    // The print view's sheet.
    sheet::SheetGrid &sheet() const;
    // Stops a build whose writing failed: the wait panel goes, then the
    // text is shown under the application's title.
    void fail(const QString &text);

private:
    explicit PrintSheetBuild(form9001 *view);
    void finish();

    QPointer<form9001> m_view;
    bool m_ok = false;
};
