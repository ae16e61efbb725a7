/*
 * Runs the launcher's update check against small HTTP servers on the loopback address and checks
 * the message box that comes of it. A test writes the server's address as update_host into a
 * temporary settings file, opens a MainWindow, calls onCheckForUpdates and reads the recorded
 * boxes from DialogAnswers. The servers live in the same thread as the launcher, so they answer
 * only while the test spins the event loop; a blocking wait would stall both sides. The host has
 * to be written before the check is started. The wait cursor is tested along with the boxes, as it
 * must be gone once a check has ended.
 */
#include "appconfig.h"
#include "busyguard.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <memory>
#include <optional>

namespace {

// Answers every request on the loopback address with one fixed reply and
// remembers the request lines.
class VersionServer : public QObject
{
public:
    explicit VersionServer(const QByteArray &reply)
        : m_reply(reply)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                m_request += socket->readAll();
                // A request may arrive in several pieces; the blank line that ends its header
                // shows it is complete. m_request is not cleared between connections, so one
                // server object suits one request.
                if (!m_request.contains("\r\n\r\n"))
                    return;
                socket->write(m_reply);
                // Closes only after the queued reply has been written, so a long body is not cut
                // off here.
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
        // With no port given, the system picks a free one, and host() reports it. Tests can
        // therefore run side by side without agreeing on a port.
        m_server.listen(QHostAddress::LocalHost);
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    QByteArray requestLine() const { return m_request.left(m_request.indexOf("\r\n")); }

private:
    QTcpServer m_server;
    QByteArray m_reply;
    QByteArray m_request;
};

// Header lines of no meaning, about 100 bytes each.
QByteArray fillerLines(int count)
{
    // Each line is 10 + 100 + 2 = 112 bytes, so 200 of them make 22400 bytes, more than the 16 KiB
    // that reply() lets the launcher hold.
    return QByteArray("X-Filler: " + QByteArray(100, 'x') + "\r\n").repeated(count);
}

QByteArray httpReply(const QByteArray &status, const QByteArray &body,
                     const QByteArray &moreHeaderLines = QByteArray())
{
    // The extra header lines go in unchanged, so each must bring its own line end. Content-Length
    // is taken from the body, which tells the client the size before any of it arrives.
    return "HTTP/1.1 " + status + "\r\n" + moreHeaderLines
        + "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

// The body in chunks of 64 KiB, without a length ahead.
QByteArray chunkedReply(const QByteArray &body)
{
    QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: "
                       "chunked\r\nConnection: close\r\n\r\n";
    // Each chunk is preceded by its size in hexadecimal: a full one is announced as 10000. The row
    // of 4 MiB plus a 23-byte version list gives 64 full chunks and a last one announced as 17. An
    // empty body gives no chunk but the closing one.
    for (int at = 0; at < body.size(); at += 65536) {
        const QByteArray chunk = body.mid(at, 65536);
        reply += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    return reply + "0\r\n\r\n";
}

// A server that takes the request and never finishes its reply: it sends
// nothing, or a status line and then nothing, or header lines without end.
class StallingServer : public QObject
{
public:
    enum Stall { Silent, AfterStatusLine, EndlessHeader };
    explicit StallingServer(Stall stall)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this, stall] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            // Each connection collects its own request. The slot holds the shared pointer, so the
            // buffer lives as long as the connection to that socket.
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, request, stall] {
                *request += socket->readAll();
                // A silent server stops here even with the whole request in hand, and leaves the
                // connection open, so the client sees neither data nor a close.
                if (!request->contains("\r\n\r\n") || stall == Silent)
                    return;
                socket->write("HTTP/1.1 200 OK\r\n");
                if (stall == EndlessHeader)
                    moreHeaderLines(socket);
            });
            // Keeps the endless header going: every time the socket has passed bytes on, the next
            // batch may be queued, until the client hangs up.
            if (stall == EndlessHeader)
                QObject::connect(socket, &QTcpSocket::bytesWritten, socket,
                                 [socket] { moreHeaderLines(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    static void moreHeaderLines(QTcpSocket *socket)
    {
        // Queues a new batch only when the last one has left, so at most one batch of 600 lines
        // waits in memory. The direct call after the status line does nothing while that line is
        // still queued; bytesWritten then starts the flow.
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0)
            socket->write(fillerLines(600));
    }

    QTcpServer m_server;
};

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void reply_data();
    void reply();
    void networkErrorShowsItsText();
    void unfinishedReplyMeetsTheDeadline_data();
    void unfinishedReplyMeetsTheDeadline();
    void invalidHostSettingSendsNothing();
    void defaultHostIsOurOwn();
    void boxWaitsForTheRunItArrivesIn_data();
    void boxWaitsForTheRunItArrivesIn();

private:
    void setHost(const QString &host);
    QTemporaryDir m_dir;
};

void TestUpdateCheck::initTestCase()
{
    // A proxy set up on the machine could otherwise take the loopback requests away from the test
    // servers.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestUpdateCheck::init()
{
    // Runs before every test function and data row, so a host written by one does not carry over
    // to the next. defaultHostIsOurOwn relies on starting without a settings file.
    QFile::remove(m_dir.filePath("vexamanager3.ini"));
    QVERIFY(appConfig.setConfigFile(m_dir.filePath("vexamanager3.ini")));
}

void TestUpdateCheck::setHost(const QString &host)
{
    // Replaces the whole settings file. A failing QVERIFY leaves only this helper: the test is
    // marked as failed, but the caller runs on.
    QVERIFY(
        writeFileBytes(appConfig.configFile(), "[GENERAL]\nupdate_host=" + host.toUtf8() + "\n"));
}

void TestUpdateCheck::reply_data()
{
    QTest::addColumn<int>("form");
    // reply() compares the column with the bare numbers 1 and 2, so these values and that code
    // must change together.
    const int plain = 0, chunked = 1, longHeader = 2;
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");
    const int info = QMessageBox::Information;
    const int warning = QMessageBox::Warning;
    const QString newest = "You have a newest version of VexaManager application.";
    const QString invalid = "Invalid reponse received from server!";
    // The two-argument arg() fills %1 and %2 in one pass and leaves %3 for reply(), because the
    // server's port is not known while the rows are built. The second argument is the version
    // without its dots: 3.13.1 gives 3131.
    auto update = [](const QString &remote, const QString &file) {
        return QStringLiteral("<html>An updated version of VexaManager application is "
                              "available!<br>Your version is 3.12 , an updated version is "
                              "%1.<br>Download it from this <a "
                              "href=\"http://%3/files/vexamanager_setup_%2.exe\">link</a></html>")
            .arg(remote, file);
    };
    QTest::newRow("same version") << plain << QByteArray("[MAIN]\nVexaManager=3.12\n") << info
                                  << newest;
    // Read as a decimal fraction 3.2 would be above 3.12; piece by piece the minor 2 is below 12,
    // so nothing newer is offered.
    QTest::newRow("minor compares as integer")
        << plain << QByteArray("[MAIN]\nVexaManager=3.2\n") << info << newest;
    // The minor 99 is above 12, but the lower major decides first.
    QTest::newRow("older major") << plain << QByteArray("[MAIN]\nVexaManager=2.99\n") << info
                                 << newest;
    QTest::newRow("newer major") << plain << QByteArray("[OTHER]\nx=1\n[MAIN]\nVexaManager=4.0\n")
                                 << info << update("4.0", "40");
    QTest::newRow("three pieces") << plain << QByteArray("[MAIN]\nVexaManager=3.13.1\n") << info
                                  << update("3.13.1", "3131");
    QTest::newRow("blanks reduced") << plain << QByteArray("[MAIN]\r\nVexaManager=  3.13 \r\n")
                                    << info << update("3.13", "313");
    // Still fits a 32-bit int, whose largest value is 2147483647; the major in the next row does
    // not.
    QTest::newRow("huge major") << plain << QByteArray("[MAIN]\nVexaManager=2000000000.1\n") << info
                                << update("2000000000.1", "20000000001");
    // Numbers past an int are newer, not taken for 0.
    QTest::newRow("major past an int") << plain << QByteArray("[MAIN]\nVexaManager=3000000000.1\n")
                                       << info << update("3000000000.1", "30000000001");
    // This minor is 2 to the power of 32, which would wrap to 0 in 32 bits and look older than 12.
    QTest::newRow("minor past an int") << plain << QByteArray("[MAIN]\nVexaManager=3.4294967296\n")
                                       << info << update("3.4294967296", "34294967296");
    // The zeros do not count towards the number's size, yet the message and the file name keep
    // them as sent.
    QTest::newRow("leading zeros")
        << plain << QByteArray("[MAIN]\nVexaManager=000000000000000000003.13\n") << info
        << update("000000000000000000003.13", "00000000000000000000313");
    // Ten digits are still accepted as a newer version, but seventeen make the reply invalid.
    QTest::newRow("major of 17 digits")
        << plain << QByteArray("[MAIN]\nVexaManager=12345678901234567.0\n") << warning << invalid;
    QTest::newRow("no dot") << plain << QByteArray("[MAIN]\nVexaManager=313\n") << warning
                            << invalid;
    QTest::newRow("empty body") << plain << QByteArray() << warning << invalid;
    QTest::newRow("no key") << plain << QByteArray("[MAIN]\nOther=3.13\n") << warning << invalid;
    QTest::newRow("key in other group")
        << plain << QByteArray("[GENERAL]\nVexaManager=3.13\n") << warning << invalid;
    // The reply is outside input: nothing but digits and dots is accepted,
    // so no markup or address part reaches the message.
    QTest::newRow("markup in version")
        << plain << QByteArray("[MAIN]\nVexaManager=4.0<img src=x>\n") << warning << invalid;
    QTest::newRow("address in version")
        << plain << QByteArray("[MAIN]\nVexaManager=4.0@evil.example/x\n") << warning << invalid;
    QTest::newRow("inner blank") << plain << QByteArray("[MAIN]\nVexaManager=4. 0\n") << warning
                                 << invalid;
    QTest::newRow("UTF-8 mark") << plain << QByteArray("\xef\xbb\xbf[MAIN]\nVexaManager=4.0\n")
                                << info << update("4.0", "40");
    // A version list is a few lines: a long body is not read whole.
    QTest::newRow("too long") << plain
                              << QByteArray("[MAIN]\nVexaManager=4.0\n" + QByteArray(100000, '#'))
                              << warning << invalid;
    // Without a length the reply is cut at the limit as it arrives, never
    // buffered past it.
    QTest::newRow("chunked, short")
        << chunked << QByteArray("[MAIN]\nVexaManager=4.0\n") << info << update("4.0", "40");
    // Nor is a long header block one of a version list.
    QTest::newRow("long header block")
        << longHeader << QByteArray("[MAIN]\nVexaManager=4.0\n") << warning << invalid;
    // The list starts with a valid newer version, so only the size can make it invalid. The body
    // is also far above the limit, which gives the mostHeld check in reply() something to catch.
    QTest::newRow("chunked, too long")
        << chunked << QByteArray("[MAIN]\nVexaManager=4.0\n" + QByteArray(4 << 20, '#')) << warning
        << invalid;
}

void TestUpdateCheck::reply()
{
    QFETCH(int, form);
    QFETCH(QByteArray, body);
    QFETCH(int, icon);
    QFETCH(QString, text);
    VersionServer server(form == 1 ? chunkedReply(body)
                                   : httpReply("200 OK", body, form == 2 ? fillerLines(200) : ""));
    setHost(server.host());
    DialogAnswers answers;
    MainWindow launcher;
    // Returns before the reply is in, so the wait cursor and the running reply can be examined
    // before the event loop turns.
    launcher.onCheckForUpdates();
    QVERIFY(QApplication::overrideCursor());
    auto *pending = launcher.findChild<QNetworkReply *>();
    QVERIFY(pending);
    qint64 mostHeld = 0;
    // Records the largest amount of body left unread at any readyRead. For the oversized chunked
    // row this must stay at 16385 bytes or less, although the server offers over 4 MiB.
    connect(pending, &QNetworkReply::readyRead, pending,
            [&] { mostHeld = qMax(mostHeld, pending->bytesAvailable()); });
    // Spins the event loop, in which the server answers too. The minute is only an upper bound for
    // slow machines; the wait ends with the first box.
    QTRY_COMPARE_WITH_TIMEOUT(answers.requests().size(), 1, 60000);
    QVERIFY2(mostHeld <= 16 * 1024 + 1, qPrintable(QString::number(mostHeld)));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(server.requestLine(), QByteArray("GET /files/ytk_software_versions.txt HTTP/1.1"));
    const DialogSeam::Request &r = answers.requests().at(0);
    QCOMPARE(int(r.icon), icon);
    QCOMPARE(r.title, launcher.windowTitle());
    QCOMPARE(r.parent, &launcher);
    // Puts the real address into the download link; texts without %3 stay as they are.
    QCOMPARE(r.text, text.replace("%3", server.host()));
}

// The server's own words (its reason phrase) are shown as text: markup in
// them is no link to follow.
void TestUpdateCheck::networkErrorShowsItsText()
{
    // Sent as part of the status line's reason phrase, which is where the launcher's error text
    // gets it from.
    const QByteArray link = "<a href=\"file:///etc/passwd\">Download the update</a>";
    VersionServer server(httpReply("404 " + link, "gone"));
    setHost(server.host());
    DialogAnswers answers;
    MainWindow launcher;
    launcher.onCheckForUpdates();
    QTRY_COMPARE_WITH_TIMEOUT(answers.requests().size(), 1, 60000);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(answers.requests().at(0).icon, QMessageBox::Warning);
    QVERIFY2(answers.requests().at(0).text.contains(QString::fromLatin1(link)),
             qPrintable(answers.requests().at(0).text));
    // The tags must be present in the text and shown literally; the format is what keeps the box
    // from rendering them as a link.
    QCOMPARE(answers.requests().at(0).textFormat, Qt::PlainText);

    // Nobody listening: the connection error is shown.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    // Listening for a moment yields a port number that was free; once closed, a connection to it
    // finds no listener.
    closed.close();
    setHost(QStringLiteral("127.0.0.1:%1").arg(port));
    // The same launcher is used again, so this also shows that a failed check does not block the
    // next one and that the new host is picked up. The box count goes on to 2.
    launcher.onCheckForUpdates();
    QTRY_COMPARE_WITH_TIMEOUT(answers.requests().size(), 2, 60000);
    QCOMPARE(answers.requests().at(1).icon, QMessageBox::Warning);
    QVERIFY(!answers.requests().at(1).text.isEmpty());
    QCOMPARE(answers.requests().at(1).textFormat, Qt::PlainText);
    QVERIFY(!QApplication::overrideCursor());
}

void TestUpdateCheck::unfinishedReplyMeetsTheDeadline_data()
{
    QTest::addColumn<int>("stall");
    QTest::newRow("no answer") << int(StallingServer::Silent);
    QTest::newRow("status line, then nothing") << int(StallingServer::AfterStatusLine);
    QTest::newRow("endless header") << int(StallingServer::EndlessHeader);
}

// A server that accepts and never finishes gets the deadline: the check
// says it could not be made and the wait cursor goes.
void TestUpdateCheck::unfinishedReplyMeetsTheDeadline()
{
    QFETCH(int, stall);
    // The braces matter: with parentheses this line would declare a function taking a parameter
    // named stall instead of creating a server.
    StallingServer server {StallingServer::Stall(stall)};
    setHost(server.host());
    DialogAnswers answers;
    MainWindow launcher;
    // Must be set before the check starts, and it is the number that appears in the expected text.
    // The 60 seconds of the wait below only allow for a slow machine.
    launcher.setUpdateDeadline(std::chrono::seconds(1));
    launcher.onCheckForUpdates();
    QVERIFY(QApplication::overrideCursor());
    QTRY_COMPARE_WITH_TIMEOUT(answers.requests().size(), 1, 60000);
    QVERIFY(!QApplication::overrideCursor());
    const DialogSeam::Request &r = answers.requests().at(0);
    QCOMPARE(r.icon, QMessageBox::Warning);
    QCOMPARE(r.text,
             QStringLiteral("The update check could not be made: the server gave no "
                            "answer within 1 second(s)."));
}

void TestUpdateCheck::invalidHostSettingSendsNothing()
{
    // A path and a query do not belong in a host setting, so the value has to be refused as a
    // whole.
    setHost("evil.example/path?x=1");
    DialogAnswers answers;
    MainWindow launcher;
    launcher.onCheckForUpdates();
    // Compared at once, without spinning the event loop: the box must have been opened within the
    // call itself, before any network traffic could be answered.
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).icon, QMessageBox::Warning);
    QVERIFY(!QApplication::overrideCursor());
}

void TestUpdateCheck::defaultHostIsOurOwn()
{
    // Holds only because init() has removed the settings file; the second half shows that a host
    // with a port is taken over unchanged.
    QCOMPARE(MainWindow::updateHost(), QStringLiteral("updates.vexamanager.example"));
    setHost("127.0.0.1:8080");
    QCOMPARE(MainWindow::updateHost(), QStringLiteral("127.0.0.1:8080"));
}

void TestUpdateCheck::boxWaitsForTheRunItArrivesIn_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("icon");
    QTest::newRow("the newest version") << "newest" << int(QMessageBox::Information);
    QTest::newRow("a newer version") << "newer" << int(QMessageBox::Information);
    QTest::newRow("an invalid reply") << "invalid" << int(QMessageBox::Warning);
    QTest::newRow("an error") << "error" << int(QMessageBox::Warning);
    QTest::newRow("no answer in time") << "timeout" << int(QMessageBox::Warning);
}

// The reply comes whenever the server sends it: its box is no run's own
// answer, so one that arrives while a window is in a run (a Detect, a
// Save's copy holding the recording's lock) opens once the run has ended.
void TestUpdateCheck::boxWaitsForTheRunItArrivesIn()
{
    QFETCH(QString, answer);
    QFETCH(int, icon);
    // The two server classes share only QObject as a base, so one pointer of that type owns
    // whichever the row needs and deletes it through the virtual destructor.
    std::unique_ptr<QObject> server;
    QString host;
    if (answer == "timeout") {
        auto *stalling = new StallingServer(StallingServer::Silent);
        host = stalling->host();
        server.reset(stalling);
    } else {
        auto *versions = new VersionServer(
            answer == "error" ? httpReply("404 Not Found", "gone")
                              : httpReply("200 OK",
                                          answer == "newest"      ? "[MAIN]\nVexaManager=3.12\n"
                                              : answer == "newer" ? "[MAIN]\nVexaManager=4.0\n"
                                                                  : "[MAIN]\nOther=1\n"));
        host = versions->host();
        server.reset(versions);
    }
    setHost(host);
    DialogAnswers answers;
    MainWindow launcher;
    launcher.setUpdateDeadline(std::chrono::milliseconds(300));
    QWidget working; // a module window in a run
    // Held in an optional so that the run can be ended in the middle of the test, by reset(),
    // rather than at the end of the scope.
    std::optional<BusyGuard> run(std::in_place, &working);
    launcher.onCheckForUpdates();
    // Connected after the launcher's own slot: the reply has been taken when
    // this runs, and whatever it queued runs before the mark.
    bool taken = false;
    // Looked up after the check has been started, and found as a child of the launcher.
    auto *network = launcher.findChild<QNetworkAccessManager *>();
    QVERIFY(network);
    // The manager also emits finished for replies that failed or were aborted, so the error and
    // timeout rows reach the mark as well.
    connect(network, &QNetworkAccessManager::finished, this, [&taken] {
        QMetaObject::invokeMethod(
            qApp, [&taken] { taken = true; }, Qt::QueuedConnection);
    });
    QTRY_VERIFY_WITH_TIMEOUT(taken, 60000);
    QVERIFY(!QApplication::overrideCursor());
    // The check is over and the cursor is back, but the box is held because the run is still going
    // on.
    QCOMPARE(answers.requests().size(), 0);
    run.reset();
    // Ending the run is what releases the box. It may open only on a later turn of the event loop,
    // hence the retrying comparison.
    QTRY_COMPARE(answers.requests().size(), 1);
    QCOMPARE(int(answers.requests().at(0).icon), icon);
    QCOMPARE(answers.requests().at(0).parent, &launcher);
}

// MainWindow and the cursor checks need a full QApplication, not the core application that a
// guiless main sets up.
QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
