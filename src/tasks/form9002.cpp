/*
 * Renders a hidden window holding a slab picture, dimension lines and three values, and writes it
 * as a bitmap file. CaptureTaskDrawing fills the window and runs it modally until its timer saves
 * the picture and closes it. RedrawTaskDrawing fills a window of its own and saves at once. Both
 * go through writeValues, picture and WriteBitmapFile, and the task code decides the file's path.
 */
#include "tasks/form9002.h"

#include "core/databasefailure.h"
#include "orders/taskdrawingfile.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "tasks/slabdrawing.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

namespace {

// End points in twips, turned into pixels only when painted.
struct TwipLine
{
    double x1, y1, x2, y2;
};

// The dimension lines with their end ticks: length, thickness, width.
const TwipLine Lines[] = {
    {825, 480, 4695, 495},   {810, 570, 810, 375},    {4695, 585, 4695, 375},
    {4830, 915, 4830, 570},  {4935, 570, 4665, 570},  {4935, 915, 4710, 915},
    {4050, 1740, 4725, 1035}, {4035, 1590, 4035, 1845}, {4710, 915, 4710, 1215},
};

// The dimension lines, drawn over the slab picture.
class DimensionLines final : public QWidget
{
public:
    explicit DimensionLines(QWidget *parent) : QWidget(parent)
    {
        // This widget covers the whole window, so it lets mouse events through to what lies
        // beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        for (const TwipLine &line : Lines)
            painter.drawLine(Twips::point(line.x1, line.y1), Twips::point(line.x2, line.y2));
    }
};

// Makes a frameless, read-only box that looks like plain text on white. The text given here is a
// placeholder until writeValues replaces it.
QLineEdit *valueBox(QWidget *parent, const QString &name, double left, double top)
{
    auto *box = new QLineEdit(QStringLiteral("Text1"), parent);
    box->setObjectName(name);
    box->setFrame(false);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignLeft);
    box->setTextMargins(0, 0, 0, 0);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: white; padding: 0px; }"));
    QFont font = box->font();
    font.setPixelSize(11);
    box->setFont(font);
    Twips::setGeometry(box, left, top, 1005, 180);
    return box;
}

} // namespace

Form9002::Form9002()
{
    setObjectName(QStringLiteral("Form9002"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // Rendered, never shown: the capture reads no screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedSize(Twips::size(5625, 2250));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Twips::setGeometry(Image1, 60, 465, 4740, 1230);
    // A new pixmap has undefined content, hence the white fill. The inner block ends the painter
    // before the pixmap goes to the label.
    QPixmap slab(Image1->size());
    slab.fill(Qt::white);
    {
        QPainter painter(&slab);
        DrawSlabPicture(painter, slab.rect());
    }
    Image1->setPixmap(slab);
    auto *lines = new DimensionLines(this);
    // Takes the window's size, so it has to come after setFixedSize.
    lines->setGeometry(rect());
    lines->raise();

    // Created after the lines, so the boxes stack above them and their white background interrupts
    // a line. The first box spans 2340 to 3345 across and 360 to 540 down, which leaves a gap in
    // the length line near 480.
    txt << valueBox(this, QStringLiteral("txt(0)"), 2340, 360) << valueBox(this, QStringLiteral("txt(1)"), 4500, 1410)
        << valueBox(this, QStringLiteral("txt(2)"), 4770, 660);

    // Below the visible area: it takes the focus, so no value box shows a caret.
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Twips::setGeometry(Text1, 2940, 3015, 675, 270);
    // At 2460 twips it lies below the window's height of 2250, so the code is not drawn; the label
    // only carries it to Timer1_Timer.
    Lab_name = new QLabel(QStringLiteral("Label1"), this);
    Lab_name->setObjectName(QStringLiteral("Lab_name"));
    Twips::setGeometry(Lab_name, 120, 2460, 570, 195);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Form9002::Timer1_Timer);
}

void Form9002::load()
{
    // The timeout is delivered by the event loop that exec runs, and its handler is what closes
    // the window again.
    Timer1->start();
}

QImage Form9002::picture()
{
    QImage image(size(), QImage::Format_RGB888);
    // A ratio of 1 keeps the file the same size in pixels on a scaled display. The fill is needed
    // because a new QImage is uninitialised.
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    render(&image);
    return image;
}

void Form9002::Timer1_Timer()
{
    QString error;
    // The result is kept in m_written because exec does not carry it; close then ends the modal
    // loop, whether or not the write succeeded.
    m_written = WriteBitmapFile(picture(), TaskDrawingPath(Lab_name->text()), &error);
    if (!m_written)
        ShowDatabaseFailure(error);
    close();
}

// The error pointer is written without a check, so it must not be null. An earlier file at the
// path stays as it was until commit succeeds.
bool WriteBitmapFile(const QImage &image, const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("%1: the folder cannot be made").arg(info.absolutePath());
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QImageWriter writer(&file, "bmp");
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) {
        *error = path + QStringLiteral(": ") + writer.errorString();
        // Discards the temporary file, so a partly written picture cannot replace the earlier one.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

namespace {

void writeValues(Form9002 &window, const QString &taskCode, const QStringList &dimensions)
{
    // QStringList::value gives an empty text past the end, so a short list leaves the remaining
    // boxes blank.
    for (int i = 0; i < 3; ++i)
        window.txt.at(i)->setText(dimensions.value(i));
    window.Lab_name->setText(taskCode);
    window.Text1->setFocus();
}

} // namespace

bool CaptureTaskDrawing(const QStringList &cells)
{
    Form9002 *window = WindowRegistry::get<Form9002>();
    // Cells 5, 6 and 7 become length, width and thickness. They must be set before exec, during
    // which the timer takes the picture.
    writeValues(*window, cells.value(0), cells.mid(5, 3));
    // Becomes null if the window is destroyed during exec, so written is not called on a dead
    // object; the result is then false.
    QPointer<Form9002> guard(window);
    window->exec();
    return guard && guard->written();
}

bool RedrawTaskDrawing(const QString &taskCode, const QString &length, const QString &width,
                       const QString &thickness)
{
    // A local window whose load is not called here, so no timer runs and the picture is taken
    // directly.
    Form9002 window;
    writeValues(window, taskCode, {length, width, thickness});
    QString error;
    if (!WriteBitmapFile(window.picture(), TaskDrawingPath(taskCode), &error)) {
        ShowDatabaseFailure(error);
        return false;
    }
    return true;
}
