#include "appconfig.h"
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
                if (!m_request.contains("\r\n\r\n"))
                    return;
                socket->write(m_reply);
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    QByteArray requestLine() const { return m_request.left(m_request.indexOf("\r\n")); }

private:
    QTcpServer m_server;
    QByteArray m_reply;
    QByteArray m_request;
};

QByteArray httpReply(const QByteArray &status, const QByteArray &body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The body in chunks of 64 KiB, without a length ahead.
QByteArray chunkedReply(const QByteArray &body)
{
    QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: "
                       "chunked\r\nConnection: close\r\n\r\n";
    for (int at = 0; at < body.size(); at += 65536) {
        const QByteArray chunk = body.mid(at, 65536);
        reply += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    return reply + "0\r\n\r\n";
}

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
    void invalidHostSettingSendsNothing();
    void defaultHostIsOurOwn();

private:
    void setHost(const QString &host);
    QTemporaryDir m_dir;
};

void TestUpdateCheck::initTestCase()
{
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestUpdateCheck::init()
{
    QFile::remove(m_dir.filePath("vexamanager3.ini"));
    QVERIFY(appConfig.setConfigFile(m_dir.filePath("vexamanager3.ini")));
}

void TestUpdateCheck::setHost(const QString &host)
{
    QVERIFY(
        writeFileBytes(appConfig.configFile(), "[GENERAL]\nupdate_host=" + host.toUtf8() + "\n"));
}

void TestUpdateCheck::reply_data()
{
    QTest::addColumn<bool>("chunked");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");
    const int info = QMessageBox::Information;
    const int warning = QMessageBox::Warning;
    const QString newest = "You have a newest version of VexaManager application.";
    const QString invalid = "Invalid reponse received from server!";
    auto update = [](const QString &remote, const QString &file) {
        return QStringLiteral("<html>An updated version of VexaManager application is "
                              "available!<br>Your version is 3.12 , an updated version is "
                              "%1.<br>Download it from this <a "
                              "href=\"http://%3/files/vexamanager_setup_%2.exe\">link</a></html>")
            .arg(remote, file);
    };
    QTest::newRow("same version") << false << QByteArray("[MAIN]\nVexaManager=3.12\n") << info
                                  << newest;
    QTest::newRow("minor compares as integer")
        << false << QByteArray("[MAIN]\nVexaManager=3.2\n") << info << newest;
    QTest::newRow("older major") << false << QByteArray("[MAIN]\nVexaManager=2.99\n") << info
                                 << newest;
    QTest::newRow("newer major") << false << QByteArray("[OTHER]\nx=1\n[MAIN]\nVexaManager=4.0\n")
                                 << info << update("4.0", "40");
    QTest::newRow("three pieces") << false << QByteArray("[MAIN]\nVexaManager=3.13.1\n") << info
                                  << update("3.13.1", "3131");
    QTest::newRow("blanks reduced") << false << QByteArray("[MAIN]\r\nVexaManager=  3.13 \r\n")
                                    << info << update("3.13", "313");
    QTest::newRow("huge major") << false << QByteArray("[MAIN]\nVexaManager=2000000000.1\n") << info
                                << update("2000000000.1", "20000000001");
    QTest::newRow("no dot") << false << QByteArray("[MAIN]\nVexaManager=313\n") << warning
                            << invalid;
    QTest::newRow("empty body") << false << QByteArray() << warning << invalid;
    QTest::newRow("no key") << false << QByteArray("[MAIN]\nOther=3.13\n") << warning << invalid;
    QTest::newRow("key in other group")
        << false << QByteArray("[GENERAL]\nVexaManager=3.13\n") << warning << invalid;
    // The reply is outside input: nothing but digits and dots is accepted,
    // so no markup or address part reaches the message.
    QTest::newRow("markup in version")
        << false << QByteArray("[MAIN]\nVexaManager=4.0<img src=x>\n") << warning << invalid;
    QTest::newRow("address in version")
        << false << QByteArray("[MAIN]\nVexaManager=4.0@evil.example/x\n") << warning << invalid;
    QTest::newRow("inner blank") << false << QByteArray("[MAIN]\nVexaManager=4. 0\n") << warning
                                 << invalid;
    QTest::newRow("UTF-8 mark") << false << QByteArray("\xef\xbb\xbf[MAIN]\nVexaManager=4.0\n")
                                << info << update("4.0", "40");
    // A version list is a few lines: a long body is not read whole.
    QTest::newRow("too long") << false
                              << QByteArray("[MAIN]\nVexaManager=4.0\n" + QByteArray(100000, '#'))
                              << warning << invalid;
    // Without a length the reply is cut at the limit as it arrives, never
    // buffered past it.
    QTest::newRow("chunked, short")
        << true << QByteArray("[MAIN]\nVexaManager=4.0\n") << info << update("4.0", "40");
    QTest::newRow("chunked, too long")
        << true << QByteArray("[MAIN]\nVexaManager=4.0\n" + QByteArray(4 << 20, '#')) << warning
        << invalid;
}

void TestUpdateCheck::reply()
{
    QFETCH(bool, chunked);
    QFETCH(QByteArray, body);
    QFETCH(int, icon);
    QFETCH(QString, text);
    VersionServer server(chunked ? chunkedReply(body) : httpReply("200 OK", body));
    setHost(server.host());
    DialogAnswers answers;
    MainWindow launcher;
    launcher.onCheckForUpdates();
    QVERIFY(QApplication::overrideCursor());
    auto *pending = launcher.findChild<QNetworkReply *>();
    QVERIFY(pending);
    qint64 mostHeld = 0;
    connect(pending, &QNetworkReply::readyRead, pending,
            [&] { mostHeld = qMax(mostHeld, pending->bytesAvailable()); });
    QTRY_COMPARE_WITH_TIMEOUT(answers.requests().size(), 1, 60000);
    QVERIFY2(mostHeld <= 16 * 1024 + 1, qPrintable(QString::number(mostHeld)));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(server.requestLine(), QByteArray("GET /files/ytk_software_versions.txt HTTP/1.1"));
    const DialogSeam::Request &r = answers.requests().at(0);
    QCOMPARE(int(r.icon), icon);
    QCOMPARE(r.title, launcher.windowTitle());
    QCOMPARE(r.parent, &launcher);
    QCOMPARE(r.text, text.replace("%3", server.host()));
}

void TestUpdateCheck::networkErrorShowsItsText()
{
    VersionServer server(httpReply("404 Not Found", "gone"));
    setHost(server.host());
    DialogAnswers answers;
    MainWindow launcher;
    launcher.onCheckForUpdates();
    QTRY_COMPARE_WITH_TIMEOUT(answers.requests().size(), 1, 60000);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(answers.requests().at(0).icon, QMessageBox::Warning);
    QVERIFY2(answers.requests().at(0).text.contains("Not Found"),
             qPrintable(answers.requests().at(0).text));

    // Nobody listening: the connection error is shown.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    setHost(QStringLiteral("127.0.0.1:%1").arg(port));
    launcher.onCheckForUpdates();
    QTRY_COMPARE_WITH_TIMEOUT(answers.requests().size(), 2, 60000);
    QCOMPARE(answers.requests().at(1).icon, QMessageBox::Warning);
    QVERIFY(!answers.requests().at(1).text.isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

void TestUpdateCheck::invalidHostSettingSendsNothing()
{
    setHost("evil.example/path?x=1");
    DialogAnswers answers;
    MainWindow launcher;
    launcher.onCheckForUpdates();
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).icon, QMessageBox::Warning);
    QVERIFY(!QApplication::overrideCursor());
}

void TestUpdateCheck::defaultHostIsOurOwn()
{
    QCOMPARE(MainWindow::updateHost(), QStringLiteral("updates.vexamanager.example"));
    setHost("127.0.0.1:8080");
    QCOMPARE(MainWindow::updateHost(), QStringLiteral("127.0.0.1:8080"));
}

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
