#pragma once

#include "tasks/stylecatalogue.h"

#include <QDialog>

class DbScope;
class FieldOrder;
class KeyPreview;
class QLabel;
class QLineEdit;
class QPushButton;
class StyleCatalogueOwner;

// What the three catalogue dialogs share: the name box Text1, "保存(F12)"
// and "取消(Esc)" at the top right, F12 and Esc from every field, the
// save's messages and the question whether to add another.
class CatalogueDialog : public QDialog
{
    Q_OBJECT

public:
    void setOwner(StyleCatalogueOwner *owner) { m_owner = owner; }

    void Command1_Click();   // 保存(F12)
    void Command2_Click();   // 取消(Esc)

    QLineEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    // The category the opener passes; never shown.
    QLabel *Lab_name = nullptr;

protected:
    // `width` and `height` are the client area in twips; the buttons sit at
    // its top right.
    CatalogueDialog(const QString &name, const QString &caption, double width, double height);

    struct Saved
    {
        StyleCatalogue::Outcome outcome = StyleCatalogue::Outcome::Failed;
        QString error;
    };
    // Stores the dialog's entry and, when stored, appends it to `owner`.
    virtual Saved store(DbScope &scope, StyleCatalogueOwner *owner) = 0;
    // The boxes' leaving rules, for a save started inside a box.
    virtual void settleBoxes() {}

    // The two style dialogs' top part: the bold heading, the captioned name
    // box and the name's messages.
    void addStyleNameBox();
    // A caption at the left edge, level with a box whose top is `top` twips.
    void addCaption(const QString &text, double top);

    QString m_blankMessage;
    // The message of a taken name is this, the name, then "]已存在！".
    QString m_takenPrefix;

    KeyPreview *m_keys;
    FieldOrder *m_fields;

private:
    void refuse(const QString &message);

    StyleCatalogueOwner *m_owner = nullptr;
};
