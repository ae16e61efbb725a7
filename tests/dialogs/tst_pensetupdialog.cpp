/*
 * Checks how the pen editor turns changes in its widgets into the QPen that getPen() returns. A
 * test first queues a handler in DialogAnswers and then calls getPen(); while that call runs, the
 * handler receives the dialog, reads and drives its widgets, closes it and hands back the result
 * code. What the handler saw goes into locals captured by reference, which are compared after
 * getPen() returns. The last test needs no dialog: it renders a PreviewFrame into an image and
 * checks single pixels.
 */
#include "dialoganswers.h"
#include "pensetupdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

// Pen editing through getPen(), driven by the widgets of the running dialog.
class TestPenSetupDialog : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs width_data() with width() by the _data suffix and calls width() once per row.
    // Column names and types must match the QFETCH lines.
    void width_data();
    void width();
    void style_data();
    void style();
    void colour();
    void cancelKeepsPen();
    void previewLine();
};

namespace {

// findChild returns null when no child has this type and object name, and callers use the pointer
// at once, so the names here must stay the same as in the dialog.
QSpinBox *spin(QDialog *dlg)
{
    return dlg->findChild<QSpinBox *>("spinWidth");
}

QComboBox *combo(QDialog *dlg)
{
    return dlg->findChild<QComboBox *>("comboStyle");
}

// Clicks the real button, so the dialog's own accept or reject path sets the result() that
// handlers read next.
void finish(QDialog *dlg, bool accept)
{
    auto *box = dlg->findChild<QDialogButtonBox *>("buttonBox");
    box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
}

} // namespace

void TestPenSetupDialog::width_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("typed"); // values set on the spin box in turn
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("result");

    QTest::newRow("cosmetic untouched") << 0 << QList<int>() << 1 << 0;
    QTest::newRow("one untouched") << 1 << QList<int>() << 1 << 1;
    // Setting 1 on a box that already holds 1 emits no valueChanged, so this row goes by way of 2.
    // A 1 reached by a change comes back as 0, while the untouched 1 in the row above stays 1.
    QTest::newRow("one, then 2 and 1") << 1 << QList<int> {2, 1} << 1 << 0;
    QTest::newRow("three") << 3 << QList<int>() << 3 << 3;
    QTest::newRow("three to one") << 3 << QList<int> {1} << 3 << 0;
    QTest::newRow("three to seven") << 3 << QList<int> {7} << 3 << 7;
    // Nothing is typed here, yet 20 is returned: a width above the box's range is cut to its top
    // even without an edit.
    QTest::newRow("above range") << 25 << QList<int>() << 20 << 20;
}

void TestPenSetupDialog::width()
{
    QFETCH(int, width);
    QFETCH(QList<int>, typed);
    QFETCH(int, shown);
    QFETCH(int, result);

    DialogAnswers answers;
    // The handler just stores values. QVERIFY and QCOMPARE contain a plain return for the failure
    // case, which does not fit a lambda that returns a QVariant, so the checks follow the call.
    int shownWidth = -1;
    QString title;
    answers.push([&](DialogSeam::Request &r) {
        shownWidth = spin(r.dialog)->value();
        title = r.dialog->windowTitle();
        for (int v : typed)
            spin(r.dialog)->setValue(v);
        finish(r.dialog, true);
        return QVariant(r.dialog->result());
    });
    bool ok = false;
    // Dash style, round cap and round join all differ from QPen's defaults, so losing one of them
    // on the way would fail the checks below.
    const QPen pen(QBrush(Qt::red), width, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen edited = PenSetupDialog::getPen(&ok, pen, Qt::black, nullptr);
    QVERIFY(ok);
    QCOMPARE(title, QStringLiteral("Pen settings"));
    QCOMPARE(shownWidth, shown);
    QCOMPARE(edited.width(), result);
    // Only the width was edited.
    QCOMPARE(edited.style(), Qt::DashLine);
    QCOMPARE(edited.color(), QColor(Qt::red));
    QCOMPARE(edited.capStyle(), Qt::RoundCap);
    QCOMPARE(edited.joinStyle(), Qt::RoundJoin);
}

void TestPenSetupDialog::style_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("keyDowns"); // steps down the style list
    QTest::addColumn<int>("result");

    QTest::newRow("no pen") << int(Qt::NoPen) << 0 << 0 << int(Qt::NoPen);
    QTest::newRow("solid to dash") << int(Qt::SolidLine) << 1 << 1 << int(Qt::DashLine);
    QTest::newRow("dot to dash dot dot") << int(Qt::DotLine) << 3 << 2 << int(Qt::DashDotDotLine);
    // A custom dash has no entry in the list, hence index -1. In the next row one Down from -1
    // lands on index 0, No pen.
    QTest::newRow("custom dash kept")
        << int(Qt::CustomDashLine) << -1 << 0 << int(Qt::CustomDashLine);
    QTest::newRow("custom dash replaced") << int(Qt::CustomDashLine) << -1 << 1 << int(Qt::NoPen);
}

void TestPenSetupDialog::style()
{
    QFETCH(int, style);
    QFETCH(int, shown);
    QFETCH(int, keyDowns);
    QFETCH(int, result);

    QPen pen(Qt::blue);
    pen.setWidth(2);
    if (style == Qt::CustomDashLine)
        pen.setDashPattern({4, 2, 1, 2});
    else
        pen.setStyle(Qt::PenStyle(style));

    DialogAnswers answers;
    int shownIndex = -2;
    QStringList items;
    answers.push([&](DialogSeam::Request &r) {
        QComboBox *c = combo(r.dialog);
        shownIndex = c->currentIndex();
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        for (int i = 0; i < keyDowns; ++i)
            QTest::keyClick(c, Qt::Key_Down);
        finish(r.dialog, true);
        return QVariant(r.dialog->result());
    });
    bool ok = false;
    const QPen edited = PenSetupDialog::getPen(&ok, pen, Qt::white, nullptr);
    QVERIFY(ok);
    QCOMPARE(shownIndex, shown);
    QCOMPARE(items,
             (QStringList {"No pen", "Solid line", "Dash line", "Dot line", "Dash dot line",
                           "Dash dot dot line"}));
    QCOMPARE(int(edited.style()), result);
    QCOMPARE(edited.width(), 2);
    if (result == Qt::CustomDashLine)
        QCOMPARE(edited.dashPattern(), pen.dashPattern());
}

void TestPenSetupDialog::colour()
{
    DialogAnswers answers;
    QList<QColor> previewColours;
    // Answers are used in the order the requests arise: this handler takes the pen dialog, and the
    // two colours pushed below are taken by the clicks inside it, while it is still running.
    answers.push([&](DialogSeam::Request &r) {
        auto *button = r.dialog->findChild<QPushButton *>("buttonColor");
        auto *preview = r.dialog->findChild<PreviewFrame *>();
        button->click(); // answered: magenta
        previewColours << preview->pen().color();
        button->click(); // cancelled
        previewColours << preview->pen().color();
        finish(r.dialog, true);
        return QVariant(r.dialog->result());
    });
    answers.push(QColor(Qt::magenta));
    answers.push(QColor());

    bool ok = false;
    const QPen edited = PenSetupDialog::getPen(&ok, QPen(Qt::darkGreen, 4), Qt::white, nullptr);
    QVERIFY(ok);
    QCOMPARE(edited.color(), QColor(Qt::magenta));
    QCOMPARE(edited.width(), 4);
    QCOMPARE(previewColours, (QList<QColor> {Qt::magenta, Qt::magenta}));

    QCOMPARE(answers.requests().size(), 3);
    // Request 0 is the pen dialog itself. The first colour request starts from the pen's dark
    // green, the second from the magenta just chosen.
    const DialogSeam::Request &first = answers.requests().at(1);
    QCOMPARE(first.kind, DialogSeam::Request::Color);
    QCOMPARE(first.value.value<QColor>(), QColor(Qt::darkGreen));
    QVERIFY(!first.parent);
    QVERIFY(first.title.isEmpty());
    QCOMPARE(answers.requests().at(2).value.value<QColor>(), QColor(Qt::magenta));
}

void TestPenSetupDialog::cancelKeepsPen()
{
    DialogAnswers answers;
    QColor background;
    answers.push([&](DialogSeam::Request &r) {
        background = r.dialog->findChild<PreviewFrame *>()->background();
        spin(r.dialog)->setValue(9);
        QTest::keyClick(combo(r.dialog), Qt::Key_Down);
        r.dialog->findChild<QPushButton *>("buttonColor")->click();
        finish(r.dialog, false);
        return QVariant(r.dialog->result());
    });
    answers.push(QColor(Qt::yellow));
    // Width 25 is above the box's limit of 20, so a pen rebuilt from the widgets would not compare
    // equal to this one, even without the edits.
    const QPen pen(QBrush(Qt::red), 25, Qt::SolidLine);
    bool ok = true;
    QCOMPARE(PenSetupDialog::getPen(&ok, pen, Qt::darkBlue, nullptr), pen);
    QVERIFY(!ok);
    QCOMPARE(background, QColor(Qt::darkBlue));

    // Escape cancels too, and ok may be null.
    answers.push([](DialogSeam::Request &r) {
        spin(r.dialog)->setValue(5);
        QTest::keyClick(r.dialog, Qt::Key_Escape);
        return QVariant(r.dialog->result());
    });
    QCOMPARE(PenSetupDialog::getPen(nullptr, pen, Qt::white, nullptr), pen);
}

void TestPenSetupDialog::previewLine()
{
    PreviewFrame preview;
    preview.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The frame takes one pixel on each side, so the contents run from (1, 1) to (200, 40).
    preview.resize(202, 42);
    QCOMPARE(preview.contentsRect().size(), QSize(200, 40));
    preview.setBackground(Qt::yellow);
    // Width 0 means a cosmetic pen, drawn one pixel wide, so rows 19 and 21 must show the
    // background.
    preview.setPen(QPen(QBrush(Qt::blue), 0));

    QImage image(preview.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    preview.render(&image);
    const QRgb line = QColor(Qt::blue).rgb();
    const QRgb back = QColor(Qt::yellow).rgb();
    // The line runs from x 20 to x 180 at y 20, in the frame's own coordinates.
    QCOMPARE(image.pixel(20, 20), line);
    QCOMPARE(image.pixel(100, 20), line);
    QCOMPARE(image.pixel(179, 20), line);
    QCOMPARE(image.pixel(19, 20), back);
    QCOMPARE(image.pixel(182, 20), back);
    QCOMPARE(image.pixel(100, 19), back);
    QCOMPARE(image.pixel(100, 21), back);
    // The background fills the contents, not the frame.
    QCOMPARE(image.pixel(1, 1), back);
    QCOMPARE(image.pixel(200, 40), back);
    QVERIFY(image.pixel(0, 0) != back);
}

QTEST_MAIN(TestPenSetupDialog)
#include "tst_pensetupdialog.moc"
