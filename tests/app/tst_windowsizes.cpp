// Every window and dialog of the program, and every page of its wizards,
// opens whole on screens of 1280 x 720, 1366 x 768 and 1920 x 1080, in
// English and in Polish, as built and once its contents have grown (saccades
// detected, a recording of many signals, long signal names, paths deep in
// folders):
// - the smallest size its layout lets the window manager give it fits there;
// - it opens (with no size stored) no larger than the screen, and where the
//   screen has room for all it wants, no scroll panel of it scrolls;
// - its plots draw: none is too small for its grid, and after detection each
//   eye plot of the Saccades browser shows its trace.
// The font resolution is the process's: CTest runs the table at QT_FONT_DPI
// 96, 120 and 144 (a desktop at 100 %, 125 % and 150 %), and the Signals
// browser's first view and its export of the current view also at 192
// (200 %).

#include "appconfig.h"
#include "blinksdetectparams.h"
#include "calibrationdlg.h"
#include "dataanalysisdlg.h"
#include "dataprocessingdlg.h"
#include "datasavedlg.h"
#include "demorecording.h"
#include "dialoganswers.h"
#include "directcalibrationdlg.h"
#include "eyemovementgenerator.h"
#include "eyerecording.h"
#include "inifile.h"
#include "mainsequenceprofile.h"
#include "mainwindow.h"
#include "markersmanagerdlg.h"
#include "multiplotlooksetup.h"
#include "multiplotsetup.h"
#include "pensetupdialog.h"
#include "plotdeck4/curveplot.h"
#include "plotdeck4/multiplot.h"
#include "polishtranslation.h"
#include "questiondialog.h"
#include "reviewframe.h"
#include "reviewframesetupdlg.h"
#include "saccadecenter.h"
#include "saccadecenteroptions.h"
#include "saccadeprofile.h"
#include "saccdetectparams.h"
#include "saccstatdlg.h"
#include "screenresolution.h"
#include "scrollpanel.h"
#include "selectsignal.h"
#include "selectsignals.h"
#include "separatordlg.h"
#include "settingsfolder.h"
#include "settingsupdate.h"
#include "sigstatdlg.h"
#include "testrecording.h"
#include "vexalabeldlg.h"
#include "vexalabeltemplateeditdlg.h"
#include "videodlg.h"
#include "videosyncdlg.h"
#include "vodadivididazu.h"
#include "widgetimage.h"
#include "windowsettings.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

// Builds a window; given the test's folder for the files it shows.
using WindowFactory = std::function<QWidget *(const QString &folder)>;
Q_DECLARE_METATYPE(WindowFactory)

namespace {

// The colour the Saccades browser draws the eye signals in here.
const QColor traceColor(20, 140, 60);

// The screens of the table.
const QList<QSize> screens = {{1280, 720}, {1366, 768}, {1920, 1080}};

// The room a window has on a screen: less a task bar or panel of 40 pixels
// along one edge, the window's title bar of 32 pixels and frame borders of 4
// pixels on the other three sides.
QSize usableOn(const QSize &screen)
{
    const int panel = 40;
    const int titleBar = 32;
    const int border = 4;
    return QSize(screen.width() - 2 * border, screen.height() - panel - titleBar - border);
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

bool fitsIn(const QSize &size, const QSize &room)
{
    return size.width() <= room.width() && size.height() <= room.height();
}

// Layouts settle through posted requests, inner ones first.
void settle(QWidget *window)
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (window->layout())
        window->layout()->activate();
}

// The smallest size the window manager lets the user give a window: the
// minimum its layout sets once shown, or its minimum size hint where that is
// larger (the program grows windows to it when it places them).
QSize enforcedMinimum(QWidget *window)
{
    window->show();
    settle(window);
    return window->minimumSize().expandedTo(window->minimumSizeHint());
}

// The warnings of the curve plots that could not lay out their grids while
// the window was drawn.
QStringList plotsRefusing(QWidget *window)
{
    static QStringList *caught = nullptr;
    QStringList warnings;
    caught = &warnings;
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
              if (text.startsWith(QLatin1String("CurvePlot::calculateSize")))
                  *caught << text;
          });
    window->grab();
    qInstallMessageHandler(previous);
    caught = nullptr;
    return warnings;
}

template<class T> WindowFactory make()
{
    return [](const QString &) { return new T; };
}

// A signal name as long as the file format holds (128 characters).
QString longName(int i)
{
    QString name = QStringLiteral("signal %1").arg(i);
    while (name.size() < 128)
        name += QStringLiteral(" with a long name");
    return name.left(128);
}

// A folder six levels down, each with a long name.
QString deepFolder(const QString &root)
{
    QString path = root;
    for (int i = 0; i < 6; ++i)
        path += QStringLiteral("/a folder with a rather long name number %1").arg(i);
    QDir().mkpath(path);
    return path;
}

// 64 signals of the longest names, deep in folders.
QString manySignals(const QString &folder)
{
    TestRecording::Recording r;
    r.packetCount = 20;
    for (int i = 0; i < 64; ++i)
        r.channels << TestRecording::channel(longName(i).toLatin1().constData(), "s", 100, 1000, 1,
                                             10, 2);
    return TestRecording::writeInto(deepFolder(folder), r,
                                    QStringLiteral("a recording of many long signal names.vexa"));
}

// Both eyes with saccades and a blink, deep in folders.
QString binocularRecording(const QString &folder)
{
    const int rate = 500;
    BinocularGenerator g(rate, 6 * rate);
    g.setLeftOffset(0.8, -0.5);
    g.setNoise(0.02, 3);
    g.addSaccade(250, 20, 8.0, 2.0, 3);
    g.addBlink(750, 25, 20, 55, 20.0);
    g.addSaccade(1400, 27, -12.0, -3.0);
    return TestRecording::writeInto(
        deepFolder(folder),
        EyeRecording::recording(EyeRecording::binocular(g.render()), quint32(rate)),
        QStringLiteral("a binocular recording.vexa"));
}

// A wizard showing one of its pages.
template<class T> WindowFactory wizardPage(int page, std::function<void(T *, const QString &)> fill)
{
    return [page, fill](const QString &folder) {
        auto *wizard = new T;
        if (fill)
            fill(wizard, folder);
        wizard->template findChild<QStackedWidget *>(QStringLiteral("stackMain"))
            ->setCurrentIndex(page);
        return wizard;
    };
}

// The wizards' page counts: a wizard built here to count them would store
// its settings when it goes, before a test function has set their folder.
template<class T> int pageCount();
template<> int pageCount<DataSaveDlg>()
{
    return DataSaveDlg::PageSummary + 1;
}
template<> int pageCount<DataProcessingDlg>()
{
    return DataProcessingDlg::PageReport + 1;
}
template<> int pageCount<DataAnalysisDlg>()
{
    return DataAnalysisDlg::PageReport + 1;
}

// A row for each page of the wizard, filled by fill where given; polish, when
// given, fills the table's second column.
template<class T>
void addWizardRows(const char *name, std::function<void(T *, const QString &)> fill = {},
                   std::optional<bool> polish = {})
{
    for (int page = 0; page < pageCount<T>(); ++page) {
        QTestData &row
            = QTest::newRow(qPrintable(QStringLiteral("%1, page %2").arg(name).arg(page + 1)))
            << wizardPage<T>(page, fill);
        if (polish)
            row << *polish;
    }
}

} // namespace

class TestWindowSizes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstView_data();
    void firstView();
    void grownContent_data();
    void grownContent();
    // The Signals browser showing the recorder's sixteen signals, on a large
    // screen, grows at its first open to where every plot draws, and its
    // labels manager opens showing every control.
    void signalsBrowserFirstView_data();
    void signalsBrowserFirstView();
    // "Export current view" of the recorder's sixteen signals at its default
    // size draws the plots, whatever the resolution of the screen's text.
    void signalsBrowserExport();

private:
    // Checks that the window fits the room, naming the widgets that keep it
    // from fitting when it does not.
    static void checkFits(QWidget *window, const QSize &room);
    // Checks the first view on each screen of the table: the window fits,
    // opens no larger than the screen, scrolls nothing where the screen has
    // room and its plots draw; then runs more checks at that size.
    static void checkFirstView(QWidget *window,
                               const std::function<void(const QSize &screen)> &more = {});

    QTemporaryDir *m_dir = nullptr;
};

void TestWindowSizes::initTestCase()
{
    qInfo("font resolution %d dpi", qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
}

void TestWindowSizes::init()
{
    m_dir = freshSettingsFolder();
    QVERIFY(m_dir);
}

void TestWindowSizes::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

void TestWindowSizes::checkFits(QWidget *window, const QSize &room)
{
    const QSize minimum = enforcedMinimum(window);
    if (fitsIn(minimum, room))
        return;
    QStringList culprits;
    for (QWidget *child : window->findChildren<QWidget *>()) {
        const QSize least = child->minimumSizeHint().expandedTo(child->minimumSize());
        if (least.width() > room.width() / 2 || least.height() > room.height() / 2)
            culprits << QStringLiteral("%1 %2x%3")
                            .arg(child->objectName())
                            .arg(least.width())
                            .arg(least.height());
    }
    QFAIL(qPrintable(
        QStringLiteral("minimum %1 exceeds %2; %3")
            .arg(sizeText(minimum), sizeText(room), culprits.join(QStringLiteral(", ")))));
}

void TestWindowSizes::checkFirstView(QWidget *window,
                                     const std::function<void(const QSize &screen)> &more)
{
    const bool hasPlots = !window->findChildren<CurvePlot *>().isEmpty();
    // As the program does: before the window was ever shown.
    QList<QSize> openings;
    for (const QSize &screen : screens)
        openings << openingSize(window, QRect(QPoint(), usableOn(screen)));
    for (int i = 0; i < screens.size(); ++i) {
        const QSize &screen = screens.at(i);
        const QSize room = usableOn(screen);
        checkFits(window, room);
        if (QTest::currentTestFailed())
            return;
        const QSize opening = openings.at(i);
        if (!fitsIn(opening, room))
            QFAIL(qPrintable(
                QStringLiteral("opens at %1 on %2").arg(sizeText(opening), sizeText(screen))));
        window->resize(opening);
        settle(window);
        const QSize wanted = window->sizeHint().expandedTo(enforcedMinimum(window));
        if (fitsIn(wanted, room)) {
            for (const ScrollPanel *panel : window->findChildren<ScrollPanel *>()) {
                const int hidden = panel->verticalScrollBar()->maximum();
                if (panel->isVisibleTo(window) && hidden > 0)
                    QFAIL(qPrintable(QStringLiteral("%1 hides %2 pixels at %3 on %4")
                                         .arg(panel->objectName())
                                         .arg(hidden)
                                         .arg(sizeText(opening), sizeText(screen))));
            }
        }
        if (hasPlots) {
            const QStringList refused = plotsRefusing(window);
            if (!refused.isEmpty())
                QFAIL(qPrintable(QStringLiteral("at %1 on %2: %3")
                                     .arg(sizeText(opening), sizeText(screen),
                                          refused.join(QLatin1Char('\n')))));
        }
        if (more) {
            more(screen);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

void TestWindowSizes::firstView_data()
{
    QTest::addColumn<WindowFactory>("factory");
    QTest::addColumn<bool>("polish");
    const QList<QPair<const char *, WindowFactory>> windows = {
        // The launcher and the module windows.
        {"MainWindow", make<MainWindow>()},
        {"VodaDiviDidazu", make<VodaDiviDidazu>()},
        {"ReviewFrame", make<ReviewFrame>()},
        {"SaccadeCenter", make<SaccadeCenter>()},
        // The Signals browser's dialogs and video player.
        {"CalibrationDlg", make<CalibrationDlg>()},
        {"DirectCalibrationDlg", make<DirectCalibrationDlg>()},
        {"MarkersManagerDlg", make<MarkersManagerDlg>()},
        {"ReviewFrameSetupDlg", make<ReviewFrameSetupDlg>()},
        {"SigStatDlg", make<SigStatDlg>()},
        {"VideoDlg", make<VideoDlg>()},
        {"VideoSyncDlg", make<VideoSyncDlg>()},
        // The Saccades browser's dialogs and companion windows.
        {"BlinksDetectParams", make<BlinksDetectParams>()},
        {"SaccDetectParams", make<SaccDetectParams>()},
        {"MainSequenceProfile", make<MainSequenceProfile>()},
        {"SaccadeProfile", make<SaccadeProfile>()},
        {"SaccStatDlg", make<SaccStatDlg>()},
        {"SaccadeCenterOptions", make<SaccadeCenterOptions>()},
        // The common dialogs.
        {"MultiPlotLookSetup", make<MultiPlotLookSetup>()},
        {"MultiPlotSetup", make<MultiPlotSetup>()},
        {"PenSetupDialog", make<PenSetupDialog>()},
        {"QuestionDialog", make<QuestionDialog>()},
        {"SelectSignal", make<SelectSignal>()},
        {"SelectSignals", make<SelectSignals>()},
        {"SeparatorDlg", make<SeparatorDlg>()},
        {"VexaLabelDlg", make<VexaLabelDlg>()},
        {"VexaLabelTemplateEditDlg", make<VexaLabelTemplateEditDlg>()},
    };
    for (bool polish : {false, true}) {
        const char *language = polish ? "pl" : "en";
        for (const auto &window : windows)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(window.first, language)))
                << window.second << polish;
        const QString suffix = QStringLiteral(", %1").arg(language);
        addWizardRows<DataSaveDlg>(qPrintable("DataSaveDlg" + suffix), {}, polish);
        addWizardRows<DataProcessingDlg>(qPrintable("DataProcessingDlg" + suffix), {}, polish);
        addWizardRows<DataAnalysisDlg>(qPrintable("DataAnalysisDlg" + suffix), {}, polish);
    }
}

void TestWindowSizes::firstView()
{
    QFETCH(WindowFactory, factory);
    QFETCH(bool, polish);
    std::unique_ptr<PolishTranslation> translations[2];
    if (polish) {
        int i = 0;
        // The data core's texts are never shown in a window.
        for (const char *name : {"vexamanager_pl", "vexashare4_pl"}) {
            translations[i] = std::make_unique<PolishTranslation>(name);
            QVERIFY2(translations[i]->isInstalled(), qPrintable(translations[i]->path()));
            ++i;
        }
    }
    std::unique_ptr<QWidget> window(factory(m_dir->path()));
    checkFirstView(window.get());
}

void TestWindowSizes::grownContent_data()
{
    QTest::addColumn<WindowFactory>("factory");

    QTest::newRow("SaccadeCenter, both eyes detected") << WindowFactory([](const QString &folder) {
        // The eye signals in a colour of their own, told from scales and saccades.
        updateSettings([](IniFile &ini) {
            ini.setGroup(SaccadeCenter::settingsGroup());
            ini.writePen(QStringLiteral("plot_eye_signal"), QPen(traceColor, 0));
        });
        auto *w = new SaccadeCenter;
        DialogAnswers answers;
        answers.push(binocularRecording(folder));
        answers.push(int(QDialog::Accepted)); // the signals as assigned
        w->show();
        w->actionFileDetect->trigger();
        if (!answers.messages().isEmpty() || !w->actionSaccNext->isEnabled())
            QTest::qFail(qPrintable(QStringLiteral("no saccades detected: ")
                                    + answers.messages().join(QLatin1Char('\n'))),
                         __FILE__, __LINE__);
        return w;
    });
    QTest::newRow("ReviewFrame, 64 signals") << WindowFactory([](const QString &folder) {
        auto *w = new ReviewFrame;
        w->show();
        w->loadFile(manySignals(folder));
        if (w->findChild<MultiPlot *>()->plotCount() != 64)
            QTest::qFail("the recording was not loaded", __FILE__, __LINE__);
        return w;
    });
    QTest::newRow("VodaDiviDidazu, 64 signals") << WindowFactory([](const QString &folder) {
        auto *w = new VodaDiviDidazu;
        w->show();
        w->openFile(manySignals(folder));
        return w;
    });
    addWizardRows<DataSaveDlg>(
        "DataSaveDlg, 64 signals",
        [](DataSaveDlg *w, const QString &folder) { w->setup(manySignals(folder), 0); });
    addWizardRows<DataProcessingDlg>("DataProcessingDlg, 64 signals",
                                     [](DataProcessingDlg *w, const QString &folder) {
                                         QVERIFY(w->setFile(manySignals(folder)));
                                     });
    addWizardRows<DataAnalysisDlg>("DataAnalysisDlg, 64 signals",
                                   [](DataAnalysisDlg *w, const QString &folder) {
                                       QVERIFY(w->setFile(manySignals(folder)));
                                   });
    QTest::newRow("CalibrationDlg, long path and name, 40 points")
        << WindowFactory([](const QString &folder) {
               auto *w = new CalibrationDlg;
               w->setData(manySignals(folder), longName(1), QStringLiteral("deg"),
                          QVector<double>(40, 1.0));
               return w;
           });
    QTest::newRow("SaccStatDlg, long paths") << WindowFactory([](const QString &folder) {
        auto *w = new SaccStatDlg;
        const QString path = manySignals(folder);
        w->setFileNames(path, path);
        return w;
    });
    QTest::newRow("SelectSignal, long path") << WindowFactory([](const QString &folder) {
        auto *w = new SelectSignal;
        w->setDataFile(manySignals(folder));
        return w;
    });
    QTest::newRow("SelectSignals, long names") << WindowFactory([](const QString &) {
        auto *w = new SelectSignals;
        QStringList names;
        for (int i = 0; i < 64; ++i)
            names << longName(i);
        for (int row = 0; row < 4; ++row)
            w->addSelection(QStringLiteral("Select right eye horizontal movement (default)"), names,
                            row);
        return w;
    });
}

void TestWindowSizes::grownContent()
{
    QFETCH(WindowFactory, factory);
    DialogAnswers answers;
    std::unique_ptr<QWidget> window(factory(m_dir->path()));
    QCOMPARE(answers.messages(), QStringList());
    auto *saccades = qobject_cast<SaccadeCenter *>(window.get());
    if (!saccades) {
        checkFirstView(window.get());
        return;
    }
    // Each eye plot of both tabs shows its trace inside its data, and no two
    // of a tab show the same title ("Left eye ..." twice).
    checkFirstView(window.get(), [saccades](const QSize &screen) {
        for (int tab = 0; tab < saccades->tabPlot->count(); ++tab) {
            saccades->tabPlot->setCurrentIndex(tab);
            settle(saccades);
            QList<QPair<QString, QImage>> titles;
            for (CurvePlot *plot : saccades->tabPlot->widget(tab)->findChildren<CurvePlot *>()) {
                const QImage image = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
                const QRect data = plot->dataRect();
                if (countColor(image, data, traceColor) == 0)
                    QFAIL(qPrintable(QStringLiteral("%1 shows no trace in %2 at %3 on %4")
                                         .arg(plot->objectName(), sizeText(data.size()),
                                              sizeText(saccades->size()), sizeText(screen))));
                const QImage title = image.copy(plot->verticalTitleRect());
                for (const auto &other : qAsConst(titles)) {
                    if (other.second == title)
                        QFAIL(qPrintable(QStringLiteral("%1 and %2 show the same title at %3 on %4")
                                             .arg(other.first, plot->objectName(),
                                                  sizeText(saccades->size()), sizeText(screen))));
                }
                titles << qMakePair(plot->objectName(), title);
            }
        }
        saccades->tabPlot->setCurrentIndex(0);
    });
}

void TestWindowSizes::signalsBrowserFirstView_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("2560 x 1440") << QSize(2560, 1440);
}

void TestWindowSizes::signalsBrowserFirstView()
{
    QFETCH(QSize, screen);
    const QSize room = usableOn(screen);
    const QString recording = m_dir->filePath(QStringLiteral("demo.vexa"));
    QVERIFY(DemoRecording::write(recording, 20));
    DialogAnswers answers;
    ReviewFrame window;
    // As the program opens it, empty, and then shows the recording: the size
    // the window takes for it on this screen.
    window.resize(openingSize(&window, QRect(QPoint(), room)));
    window.show();
    window.loadFile(recording);
    QCOMPARE(answers.messages(), QStringList());
    auto *plots = window.findChild<MultiPlot *>();
    QCOMPARE(plots->visiblePlotCount(), 16);
    window.resize(openingSize(&window, QRect(QPoint(), room)).expandedTo(window.size()));
    settle(&window);
    // The hint is the least room its layout draws in.
    const QSize need = plots->sizeHint();
    QVERIFY2(plots->width() >= need.width() && plots->height() >= need.height(),
             qPrintable(QStringLiteral("plots at %1 need %2 in %3 on %4")
                            .arg(sizeText(plots->size()), sizeText(need), sizeText(window.size()),
                                 sizeText(screen))));

    // The labels manager at its first open: every control in view where the
    // test's screen holds all it asks for.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size()
        - (window.frameGeometry().size() - window.size());
    QSize shown;
    bool fits = false;
    QStringList hiding;
    answers.push([&](DialogSeam::Request &r) {
        shown = r.dialog->size();
        const QSize wanted = openingSize(r.dialog, QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        fits = fitsIn(wanted, available);
        r.dialog->resize(shown);
        r.dialog->show();
        settle(r.dialog);
        for (const ScrollPanel *panel : r.dialog->findChildren<ScrollPanel *>()) {
            if (panel->verticalScrollBar()->maximum() > 0
                || panel->horizontalScrollBar()->maximum() > 0)
                hiding << panel->objectName();
        }
        r.dialog->hide();
        return QVariant(int(QDialog::Rejected));
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "onManageMarkers", Qt::DirectConnection));
    QVERIFY(shown.isValid());
    QVERIFY(shown.width() >= qMin(640, available.width())
            && shown.height() >= qMin(480, available.height()));
    if (fits)
        QVERIFY2(hiding.isEmpty(),
                 qPrintable(QStringLiteral("%1 hides controls at %2")
                                .arg(hiding.join(QLatin1Char(' ')), sizeText(shown))));
}

void TestWindowSizes::signalsBrowserExport()
{
    // Pictures at the screen's text resolution, as in the program, not at the
    // 96 dpi QtTest gives them.
    const ScreenResolution screenResolution;
    const QString recording = m_dir->filePath(QStringLiteral("demo.vexa"));
    QVERIFY(DemoRecording::write(recording, 20));
    DialogAnswers answers;
    ReviewFrame window;
    window.resize(openingSize(&window, QRect(QPoint(), usableOn(QSize(1920, 1080)))));
    window.show();
    window.loadFile(recording);
    QCOMPARE(answers.messages(), QStringList());
    auto *plots = window.findChild<MultiPlot *>();
    MultiPlotScheme scheme = plots->scheme();
    scheme.setData(QPen(traceColor, 0));
    plots->setScheme(scheme);

    const QString picture = m_dir->filePath(QStringLiteral("view.png"));
    answers.push(
        DialogAnswers::fileWithFilter(picture, QStringLiteral("Portable Network Graphic (*.png)")));
    answers.push(QStringLiteral("Subject 7"));
    QSize offered;
    answers.push([&](DialogSeam::Request &r) {
        offered.setWidth(r.value.toInt());
        return r.value;
    });
    answers.push([&](DialogSeam::Request &r) {
        offered.setHeight(r.value.toInt());
        return r.value;
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "onSetupExportCurr", Qt::DirectConnection));
    QCOMPARE(offered, QSize(1024, 768));
    QCOMPARE(answers.messages(), QStringList());
    const QImage image(picture);
    QCOMPARE(image.size(), offered);
    QVERIFY2(countColor(image, image.rect(), traceColor) > 0, "a picture without the plots");
}

QTEST_MAIN(TestWindowSizes)
#include "tst_windowsizes.moc"
