#include "mainwindow.h"

#include "appconfig.h"
#include "busyguard.h"
#include "dialogseam.h"
#include "inifile.h"
#include "openfileevents.h"
#include "reviewframe.h"
#include "saccadecenter.h"
#include "settingsupdate.h"
#include "startup.h"
#include "vodadivididazu.h"
#include "windowsettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTimer>
#include <QUrl>

namespace {

const QString kGeneral = QStringLiteral("GENERAL");
const QString kLanguage = QStringLiteral("language");
const QString kUpdateHost = QStringLiteral("update_host");
// A placeholder that resolves nowhere: installations name their server in the settings.
const QString kDefaultUpdateHost = QStringLiteral("updates.vexamanager.example");
// The version list is a few lines: a longer reply is not one, and is not
// read into memory whole.
const qint64 kLongestReply = 16 * 1024;
// Nor is a header block longer than that one of an update server. Qt 5 lets
// us see it only once it is whole: one that never ends meets the deadline.
const qint64 kLongestHeader = 16 * 1024;
const char *const kReplyTooLong = "vexaReplyTooLong";
const char *const kReplyTimedOut = "vexaReplyTimedOut";

// A piece of a version: digits only; empty counts 0. More digits than 16
// (after leading zeros) is no version: -1.
qint64 versionPiece(const QString &piece)
{
    int first = 0;
    while (first < piece.size() && piece.at(first) == QLatin1Char('0'))
        ++first;
    if (piece.size() - first > 16)
        return -1;
    return piece.mid(first).toLongLong();
}

// major * 100 + minor, or -1 when a piece is too long to be one: a number
// past an int must not read as an older version.
qint64 versionNumber(const QString &version)
{
    const QStringList pieces = version.split(QLatin1Char('.'));
    const qint64 major = versionPiece(pieces.value(0));
    const qint64 minor = versionPiece(pieces.value(1));
    if (major < 0 || minor < 0)
        return -1;
    return major * 100 + minor;
}

// What a server's header block holds, in bytes.
qint64 headerBytes(const QNetworkReply *reply)
{
    qint64 bytes = 0;
    for (const QNetworkReply::RawHeaderPair &pair : reply->rawHeaderPairs())
        bytes += pair.first.size() + pair.second.size() + 4;
    return bytes;
}

// The server's address, or an invalid URL when the setting is not a plain
// host with an optional port.
QUrl updateServer()
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setAuthority(MainWindow::updateHost(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return QUrl();
    return url;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
    , m_pNetwork(new QNetworkAccessManager(this))
{
    setupUi(this);
    setWindowTitle(windowTitle() + QLatin1Char(' ') + AppConfig::version());

    connect(buttonDataFiles, &QPushButton::clicked, this, &MainWindow::onDataFiles);
    connect(buttonDataReview, &QPushButton::clicked, this, &MainWindow::onDataReview);
    connect(buttonDataSaccades, &QPushButton::clicked, this, &MainWindow::onDataSaccades);
    connect(m_pNetwork, &QNetworkAccessManager::finished, this, &MainWindow::replyFinished);

    auto *menu = new QMenu(this);
    menu->addAction(QIcon(QStringLiteral(":/images/images/white_flag.png")), tr("Change language"),
                    this, &MainWindow::onChangeLanguage);
    menu->addAction(QIcon(QStringLiteral(":/images/images/tirrelworks.xpm")),
                    tr("Check for updates"), this, &MainWindow::onCheckForUpdates);
    menu->addAction(QIcon(QStringLiteral(":/images/images/document-properties.png")),
                    tr("Open message log file"), this, &MainWindow::onOpenMessageLogFile);
    buttonSetup->setMenu(menu);
    buttonSetup->resize(buttonSetup->sizeHint());
}

MainWindow::~MainWindow() = default;

QString MainWindow::updateHost()
{
    IniFile ini;
    ini.load(appConfig.configFile());
    return ini.readString(kGeneral, kUpdateHost, kDefaultUpdateHost);
}

namespace {

// A new module window, placed and shown. The launcher keeps no reference, so
// nothing could show a closed one again: it is destroyed once its close is
// accepted, and gives back its recording, its files and its X windows.
template<class Window> Window *openModuleWindow()
{
    auto *window = new Window(nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    showFromSettings(window, Window::settingsGroup());
    return window;
}

} // namespace

VodaDiviDidazu *MainWindow::onDataFiles()
{
    return openModuleWindow<VodaDiviDidazu>();
}

ReviewFrame *MainWindow::onDataReview()
{
    return openModuleWindow<ReviewFrame>();
}

SaccadeCenter *MainWindow::onDataSaccades()
{
    return openModuleWindow<SaccadeCenter>();
}

void MainWindow::customEvent(QEvent *event)
{
    if (event->type() == OpenVexaFileEvent::EventType) {
        const QString path = static_cast<OpenVexaFileEvent *>(event)->fileName();
        ReviewFrame *window = onDataReview();
        qDebug("Opening %s in a new Signals browser window", qPrintable(path));
        QCoreApplication::postEvent(window, new OpenFileEvent(path));
    } else if (event->type() == OpenSaccFileEvent::EventType) {
        const QString path = static_cast<OpenSaccFileEvent *>(event)->fileName();
        SaccadeCenter *window = onDataSaccades();
        qDebug("Opening %s in a new Saccades browser window", qPrintable(path));
        QCoreApplication::postEvent(window, new OpenFileEvent(path));
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    updateSettings([this](IniFile &ini) {
        ini.setGroup(settingsGroup());
        writePosition(ini, appConfig.winPosKey(), this);
    });
    event->accept();
}

void MainWindow::onChangeLanguage()
{
    IniFile ini;
    ini.load(appConfig.configFile());
    const QString stored = ensureLanguage(ini);
    const QStringList items = {QStringLiteral("Polski"), QStringLiteral("English")};
    bool ok = false;
    const QString chosen
        = DialogSeam::getItem(this, windowTitle(), tr("Select application language"), items,
                              stored == QLatin1String("English") ? 1 : 0, &ok);
    if (!ok)
        return;
    // Only the language changes: whatever another run saved while the
    // choice was open stays. Compared with the file as it is now: another
    // run may have stored another language meanwhile.
    bool unchanged = false;
    const bool saved = updateSettings([&chosen, &unchanged](IniFile &settings) {
        unchanged = settings.readString(kGeneral, kLanguage, QString()) == chosen;
        if (unchanged)
            return;
        settings.setGroup(kGeneral);
        settings.setValue(kLanguage, chosen);
    });
    // A change that could not be saved is said with its reason by the
    // settings' failure box.
    if (!saved || unchanged)
        return;
    DialogSeam::information(this, windowTitle(),
                            tr("Language change will take place after application restart"));
}

void MainWindow::onOpenMessageLogFile()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(appConfig.logFile()));
}

void MainWindow::onCheckForUpdates()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QUrl url = updateServer();
    if (!url.isValid()) {
        // Nothing was sent: answer at once through the same path.
        QApplication::restoreOverrideCursor();
        DialogSeam::warning(this, windowTitle(),
                            tr("The update server \"%1\" set in the settings is not a valid host "
                               "name.")
                                .arg(updateHost()),
                            QMessageBox::Ok);
        return;
    }
    url.setPath(QStringLiteral("/files/ytk_software_versions.txt"));
    QNetworkReply *reply = m_pNetwork->get(QNetworkRequest(url));
    // A reply is refused as soon as its header block, its stated length, or
    // what has arrived, passes the limit: the progress signal comes only now
    // and then, and a reply without a length would be buffered far beyond the
    // limit in between. The read buffer holds no more than one byte past it.
    reply->setReadBufferSize(kLongestReply + 1);
    const auto refuseLong = [reply] {
        if (headerBytes(reply) > kLongestHeader
            || reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kLongestReply
            || reply->bytesAvailable() > kLongestReply) {
            reply->setProperty(kReplyTooLong, true);
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, refuseLong);
    connect(reply, &QNetworkReply::readyRead, reply, refuseLong);
    // A server, proxy or captive portal that accepts and then stalls (or
    // sends without end) gets a deadline for the whole request, not only
    // for a pause in it.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply] {
        reply->setProperty(kReplyTimedOut, true);
        reply->abort();
    });
    deadline->start(m_updateDeadline);
}

void MainWindow::replyFinished(QNetworkReply *reply)
{
    QApplication::restoreOverrideCursor();
    // The reply comes whenever the server answers: its box is no run's
    // answer, and inside a run it would hold the run (its lock, its worker)
    // until answered. It waits until no window is in a run.
    const QPointer<MainWindow> window(this);
    const auto tell = [window](QMessageBox::Icon icon, const QString &text, Qt::TextFormat format) {
        BusyGuard::whenNoneBusy([window, icon, text, format] {
            if (window)
                DialogSeam::message(icon, window, window->windowTitle(), text, QMessageBox::Ok,
                                    QMessageBox::NoButton, format);
        });
    };
    const QString invalid = tr("Invalid reponse received from server!");
    if (reply->property(kReplyTimedOut).toBool()) {
        reply->deleteLater();
        const int seconds = int((m_updateDeadline.count() + 999) / 1000);
        tell(QMessageBox::Warning,
             tr("The update check could not be made: the server gave no answer "
                "within %n second(s).",
                nullptr, seconds),
             Qt::AutoText);
        return;
    }
    if (reply->property(kReplyTooLong).toBool() || reply->bytesAvailable() > kLongestReply) {
        reply->deleteLater();
        tell(QMessageBox::Warning, invalid, Qt::AutoText);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // The text holds what the server sent (its reason phrase): shown as
        // it is, never read as markup with links to follow.
        const QString error = reply->errorString();
        reply->deleteLater();
        tell(QMessageBox::Warning, error, Qt::PlainText);
        return;
    }
    const QByteArray body = reply->readAll();
    reply->deleteLater();

    IniFile versions;
    versions.parseData(body, QTextCodec::codecForMib(106));
    if (!versions.hasKey(QStringLiteral("MAIN"), QStringLiteral("VexaManager"))) {
        tell(QMessageBox::Warning, invalid, Qt::AutoText);
        return;
    }
    const QString remote = versions
                               .readString(QStringLiteral("MAIN"), QStringLiteral("VexaManager"),
                                           QStringLiteral("invalid_version_value"))
                               .simplified();
    // The reply is outside input: only digits and dots make a version.
    static const QRegularExpression versionForm(QStringLiteral("^[0-9.]+$"));
    if (!remote.contains(QLatin1Char('.')) || !versionForm.match(remote).hasMatch()) {
        tell(QMessageBox::Warning, invalid, Qt::AutoText);
        return;
    }
    const QString local = AppConfig::version().simplified();
    const qint64 remoteNumber = versionNumber(remote);
    if (remoteNumber < 0) {
        tell(QMessageBox::Warning, invalid, Qt::AutoText);
        return;
    }
    if (remoteNumber > versionNumber(local)) {
        QUrl download = updateServer();
        download.setPath(QStringLiteral("/files/vexamanager_setup_%1.exe")
                             .arg(QString(remote).remove(QLatin1Char('.'))));
        const QString text
            = tr("<html>An updated version of VexaManager application is available!<br>")
            + tr("Your version is %1 , an updated version is %2.<br>")
                  .arg(local.toHtmlEscaped(), remote.toHtmlEscaped())
            + tr("Download it from this <a href=\"%1\">link</a></html>")
                  .arg(download.toString(QUrl::FullyEncoded).toHtmlEscaped());
        tell(QMessageBox::Information, text, Qt::AutoText);
    } else {
        tell(QMessageBox::Information, tr("You have a newest version of VexaManager application."),
             Qt::AutoText);
    }
}
