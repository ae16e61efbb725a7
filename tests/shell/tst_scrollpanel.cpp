/*
 * Puts a ScrollPanel, or a text widget treated by keepMinimumWidth(), into a small window and
 * compares size hints, real sizes and scroll ranges. A change to a row or a text only posts layout
 * requests, so the tests call PanelWindow::settle() after showing, changing or resizing and
 * measure after that. Expected values are taken from the content's own hints where possible, since
 * pixel sizes depend on font and style.
 */
#include "scrollpanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

// A panel that grows scrolls instead of raising its window's minimum size;
// texts that grow widen a window only where it has room.
class TestScrollPanel : public QObject
{
    Q_OBJECT
private slots:
    void panelScrollsInsteadOfRaisingTheMinimum();
    void panelWidensWithItsContent();
    void scrollRangeFollowsTheContent_data();
    void scrollRangeFollowsTheContent();
    void longTextsKeepTheMinimum_data();
    void longTextsKeepTheMinimum();
};

namespace {

// A window holding a panel of rows of labels beside a small widget.
struct PanelWindow
{
    QWidget window;
    // The layouts and setWidget() give the panel, the content and the labels a parent below the
    // window, which deletes them. The pointers here and in the list of rows own nothing.
    ScrollPanel *panel = new ScrollPanel;
    QWidget *content = new QWidget;
    QList<QLabel *> rows;

    explicit PanelWindow(int rowCount)
    {
        auto *rowsLayout = new QVBoxLayout(content);
        for (int i = 0; i < rowCount; ++i) {
            rows << new QLabel(QStringLiteral("row %1 with a value").arg(i));
            rowsLayout->addWidget(rows.last());
        }
        panel->setWidget(content);
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(panel);
        // The stretch of 1 sends spare width to this label, not to the panel.
        layout->addWidget(new QLabel(QStringLiteral("beside")), 1);
    }

    // Lets the posted layout requests run, inner layouts first.
    static void settle()
    {
        // A layout that handles its request can post one for the layout around it, hence several
        // rounds. Only layout requests are sent, no other posted events.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
};

} // namespace

void TestScrollPanel::panelScrollsInsteadOfRaisingTheMinimum()
{
    PanelWindow w(60);
    w.window.show();
    PanelWindow::settle();
    const QSize content = w.content->minimumSizeHint();
    // The premise of the next checks: 60 rows must be far higher than the 200 allowed to the
    // window, or a low minimum would prove nothing.
    QVERIFY(content.height() > 600);
    // The window needs far less height than the panel's rows, but all their width.
    QVERIFY(w.window.minimumSizeHint().height() < 200);
    QVERIFY(w.panel->minimumSizeHint().width() >= content.width());
    // Where there is room, the panel asks for all of its rows.
    QVERIFY(w.panel->sizeHint().height() >= content.height());

    w.window.resize(w.window.minimumSizeHint());
    PanelWindow::settle();
    QVERIFY(w.content->width() >= content.width());
    // The scroll bar covers just what does not fit: content 1200 high in a viewport of 150 gives a
    // maximum of 1050.
    QCOMPARE(w.panel->verticalScrollBar()->maximum(),
             content.height() - w.panel->viewport()->height());
}

void TestScrollPanel::panelWidensWithItsContent()
{
    PanelWindow w(60);
    w.window.show();
    PanelWindow::settle();
    const int before = w.window.minimumSizeHint().width();
    w.rows[3]->setText(QStringLiteral("a value that has become a good deal longer than it was"));
    PanelWindow::settle();
    // Measured after the text has grown. The window is then resized to its new minimum, at which
    // the longer row must still fit.
    const int content = w.content->minimumSizeHint().width();
    QVERIFY(w.window.minimumSizeHint().width() > before);
    w.window.resize(w.window.minimumSizeHint());
    PanelWindow::settle();
    QVERIFY(w.content->width() >= content);
}

void TestScrollPanel::scrollRangeFollowsTheContent_data()
{
    QTest::addColumn<int>("shownBefore");
    QTest::addColumn<int>("shownAfter");
    QTest::newRow("rows hidden") << 60 << 20;
    QTest::newRow("rows shown again") << 20 << 60;
}

void TestScrollPanel::scrollRangeFollowsTheContent()
{
    QFETCH(int, shownBefore);
    QFETCH(int, shownAfter);
    PanelWindow w(60);
    // Hidden before the window is shown, so the first layout already works with the smaller
    // number. With 60 shown the loop does nothing.
    for (int i = shownBefore; i < w.rows.size(); ++i)
        w.rows[i]->hide();
    // The height has to stay below what 20 rows need: with content lower than the viewport, the
    // difference expected below would be negative, while the scroll bar's maximum would be 0.
    w.window.resize(300, 200);
    w.window.show();
    PanelWindow::settle();
    // Going from 60 to 20 keeps rows 0 to 19 and hides 20 to 59; the other way round all rows
    // become visible.
    for (int i = 0; i < w.rows.size(); ++i)
        w.rows[i]->setVisible(i < shownAfter);
    PanelWindow::settle();
    const int contentHeight = w.content->minimumSizeHint().height();
    QCOMPARE(w.panel->verticalScrollBar()->maximum(),
             contentHeight - w.panel->viewport()->height());
    // The content has exactly the height its visible rows need, so hidden rows leave no empty
    // space to scroll through.
    QCOMPARE(w.content->height(), contentHeight);
}

void TestScrollPanel::longTextsKeepTheMinimum_data()
{
    QTest::addColumn<bool>("combo");
    QTest::newRow("label") << false;
    QTest::newRow("combo box") << true;
}

void TestScrollPanel::longTextsKeepTheMinimum()
{
    QFETCH(bool, combo);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A caption of some width")));
    QWidget *text = combo ? static_cast<QWidget *>(new QComboBox) : new QLabel;
    // With this policy the box's size hint follows its items, so the long entry really would push
    // the width.
    if (auto *box = qobject_cast<QComboBox *>(text))
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(text);
    // Called while the text is still empty; its effect has to hold for a text set later.
    keepMinimumWidth(text);
    const int before = window.minimumSizeHint().width();

    // 33 characters repeated 20 times make 660, far wider than the caption that sets the width
    // until then.
    const QString path = QStringLiteral("/a folder with a rather long name").repeated(20);
    if (auto *box = qobject_cast<QComboBox *>(text))
        box->addItem(path);
    else
        static_cast<QLabel *>(text)->setText(path);
    window.show();
    PanelWindow::settle();
    QCOMPARE(window.minimumSizeHint().width(), before);
    // Where the window has room, the whole text shows.
    QVERIFY(window.sizeHint().width() > text->fontMetrics().horizontalAdvance(path));
}

QTEST_MAIN(TestScrollPanel)
#include "tst_scrollpanel.moc"
