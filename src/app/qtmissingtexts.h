#pragma once

#include <QTranslator>

// Qt's texts that its shipped Chinese translations lack since they moved to
// another class in Qt 6 (the file dialog's type column says "Folder"), given
// the words that file has for them under their old class.
class QtMissingTexts final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};
