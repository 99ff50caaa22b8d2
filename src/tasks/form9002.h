#pragma once

#include <QDialog>
#include <QImage>
#include <QList>

class QLabel;
class QLineEdit;
class QTimer;

// The task drawing: a slab with its length, width and thickness beside the
// dimension lines. Shown modally by a slab adder after it has written the
// three texts and the task code; 100 ms later it renders itself into a
// picture, writes it as Temp/<task code>.bmp and closes. It is never put on
// the screen and reads nothing from it or from the clipboard.
class Form9002 final : public QDialog
{
    Q_OBJECT
public:
    Form9002();

    void load();

    void Timer1_Timer();

    // The window as a 24-bit picture at one pixel per logical pixel.
    QImage picture();
    // Whether the drawing was written.
    bool written() const { return m_written; }

    QLabel *Image1 = nullptr;
    QList<QLineEdit *> txt;   // txt(0) length, txt(1) width, txt(2) thickness
    QLineEdit *Text1 = nullptr;
    QLabel *Lab_name = nullptr;
    QTimer *Timer1 = nullptr;

private:
    bool m_written = false;
};

// Writes `image` as a BMP file at `path` through a temporary file renamed
// over an earlier one, making the folder when it is missing; false with
// *error set when the file cannot be written.
bool WriteBitmapFile(const QImage &image, const QString &path, QString *error);

// The drawing of a task row (column 1 the code, 6 to 8 the dimensions)
// made through Form9002; a write failure is reported there.
bool CaptureTaskDrawing(const QStringList &cells);

// The same drawing made again for a task whose file is missing, by a
// drawing window of its own that is rendered at once, without its timer;
// a write failure is reported here.
bool RedrawTaskDrawing(const QString &taskCode, const QString &length, const QString &width,
                       const QString &thickness);
