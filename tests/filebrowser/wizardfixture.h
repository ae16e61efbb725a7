#ifndef WIZARDFIXTURE_H
#define WIZARDFIXTURE_H

// Recordings and clicks shared by the save wizard's tests.

#include "appconfig.h"
#include "testrecording.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace WizardFixture {

// Four signals, packets of 4 ms: EOG H 1000 Hz, EOG V 1000 Hz, Pulse 250 Hz
// and Gyro X 1000 Hz.
inline TestRecording::Recording mixed(quint32 packets = 100)
{
    using TestRecording::channel;
    TestRecording::Recording r;
    r.channels = {
        channel("EOG H", "EH", 1000, 1000, 1, 4, 2), channel("EOG V", "EV", 1000, 1000, 1, 4, 2),
        channel("Pulse", "PU", 250, 1000, 2, 1, 1), channel("Gyro X", "GX", 1000, 1000, 1, 4, 2)};
    r.packetCount = packets;
    return r;
}

// One signal with the given rate and samples per packet.
inline TestRecording::Recording single(quint32 samples, quint32 periodMs, quint32 samplesPerPacket,
                                       quint32 packets)
{
    TestRecording::Recording r;
    r.channels = {TestRecording::channel("EOG", "E", samples, periodMs, 1, samplesPerPacket, 2)};
    r.packetCount = packets;
    return r;
}

// Rates of 4 : 1, 1 : 4 and 4 : 3 against the first signal, packets of 4 ms:
// 0 "Main" int16 4 per packet, 1 "Slow" int16 1 per packet calibrated as
// (raw - 1) / 4 deg, 2 "Fast" float 16 per packet, 3 "Third" uint8 3 per
// packet, 4 "Main" again, uint8 4 per packet.
inline TestRecording::Recording multiRate(quint32 packets = 3)
{
    using TestRecording::channel;
    TestRecording::Recording r;
    TestRecording::Channel slow = channel("Slow", "SL", 250, 1000, 1, 1, 2);
    slow.calibrated = true;
    slow.factor = 4.0;
    slow.offset = 1.0;
    slow.unit = "deg";
    r.channels = {channel("Main", "M", 1000, 1000, 1, 4, 2), slow,
                  channel("Fast", "F", 4000, 1000, 3, 16, 4),
                  channel("Third", "T", 750, 1000, 2, 3, 1),
                  channel("Main", "M2", 1000, 1000, 2, 4, 1)};
    r.packetCount = packets;
    return r;
}

// A settings file of the test's own, and a fresh folder for each test
// function to write recordings into.
struct Folders
{
    QTemporaryDir settings;
    QScopedPointer<QTemporaryDir> dir;

    void initTestCase()
    {
        QVERIFY(appConfig.setConfigFile(settings.filePath("settings.ini")));
        // Frequencies and packet numbers show grouped digits.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init()
    {
        QFile::remove(appConfig.configFile());
        dir.reset(new QTemporaryDir);
        QVERIFY(dir->isValid());
    }
    QString path() const { return dir->path(); }
    QString write(const TestRecording::Recording &r, const QString &name = "rec.vexa") const
    {
        return TestRecording::writeInto(dir->path(), r, name);
    }
};

inline QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline QList<int> selectedRows(const QListWidget *list)
{
    QList<int> out;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            out << i;
    }
    return out;
}

// A click near the left edge, where a radio button has its mark.
inline void click(QAbstractButton *button)
{
    QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(qMin(8, button->width() / 2), button->height() / 2));
}

} // namespace WizardFixture

#endif // WIZARDFIXTURE_H
