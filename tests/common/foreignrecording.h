#ifndef FOREIGNRECORDING_H
#define FOREIGNRECORDING_H

// EDF+ and BDF+ recordings written by programs that are not ours, for the
// tests that import them: files written at test time with EDFlib (Debian's
// libedf-dev), and the recordings kept beside the project in
// ../shared/fixtures/edf, read in place where that folder exists (our CI has
// it, a fresh clone has not).

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVector>

struct ForeignChannel
{
    QByteArray label;
    QByteArray transducer;
    QByteArray prefilter;
    QByteArray dimension;
    double physMin = 0;
    double physMax = 0;
    int digMin = 0;
    int digMax = 0;
    int samplesPerRecord = 0;
};

struct ForeignAnnotation
{
    qint64 onset = 0; // in units of 100 us, as EDFlib takes them
    qint64 duration = -1; // -1: none
    QByteArray text; // UTF-8
};

struct ForeignRecording
{
    QString tag; // the test row's name
    QString name; // the file's name
    bool bdf = false;
    QDateTime start;
    // A recording kept beside the project, read from there; when empty, the
    // recording is written with EDFlib from the fields below.
    QString sharedPath;
    int durationUnits = 0; // record duration in units of 10 us, as EDFlib takes it
    int records = 0;
    QVector<ForeignChannel> channels; // EDFlib adds the annotation channel after them
    QVector<ForeignAnnotation> annotations;

    bool isShared() const { return !sharedPath.isEmpty(); }
    // Why the recording cannot be read here (the shared folder is missing);
    // empty when it can.
    QString absence() const;
    // The file to read: EDFlib's is written into folder, a shared one is read
    // in place. Empty, with *error set, when the writing failed.
    QString source(const QString &folder, QString *error) const;
};
Q_DECLARE_METATYPE(ForeignRecording)

// The folder of recordings kept beside the project (../shared/fixtures).
QString sharedFixturesFolder();
// An EDF+ and a BDF+ recording written with EDFlib, then the two shared ones.
QVector<ForeignRecording> allForeignRecordings();

#endif // FOREIGNRECORDING_H
