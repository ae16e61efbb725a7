#ifndef INIFILE_H
#define INIFILE_H

// Settings files: named groups kept sorted by name, each an ordered list of
// key=value lines. Every access loads the whole file, works in one group and
// saves the whole file again.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QMap>
#include <QPair>
#include <QPen>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QTextCodec;

class IniFile
{
public:
    IniFile();
    ~IniFile();

    // What a load gives: the file with the changes of this run that still
    // wait to be saved into it (see setPendingSteps), or the file alone.
    enum class Content { WithPending, AsStored };

    // False, this object as it was, when the file is missing or empty (and
    // no change waits for it) or could not be read whole (a read that failed).
    bool load(const QString &fileName, Content content = Content::WithPending);
    // Loads a file that the caller changes and saves back. False when the
    // file exists with content that could not be read, or that holds no
    // group: saving over it would lose that content. A missing or empty
    // file is fine to create.
    bool loadForUpdate(const QString &fileName, Content content = Content::WithPending);
    bool save();
    // reason, when given, gets the system's reason of a failed write.
    bool save(const QString &fileName, QString *reason = nullptr);
    // The groups as callers see them (without the times of replayed values).
    QString toString() const;
    void parse(const QString &text);
    // Parses a file's bytes: a leading byte-order mark gives the encoding and
    // is dropped; without one the bytes are in fallback (the locale's when null).
    void parseData(const QByteArray &bytes, QTextCodec *fallback = nullptr);
    QString fileName() const { return m_fileName; }
    QString currentGroup() const { return m_currentGroup; }

    void setGroup(const QString &name);
    bool hasGroup(const QString &name) const;
    bool removeGroup(const QString &name);
    QStringList groups() const;

    bool value(const QString &group, const QString &key, QString &out) const;
    bool hasKey(const QString &group, const QString &key) const;
    bool hasKey(const QString &key) const;
    // The number of key lines in the current group (0 without one).
    int keyCount() const;
    QString readString(const QString &group, const QString &key, const QString &def) const;
    QString readString(const QString &key, const QString &def) const;
    bool setValue(const QString &group, const QString &key, const QString &value);
    bool setValue(const QString &key, const QString &value);

    int readInt(const QString &group, const QString &key, int def) const;
    int readInt(const QString &key, int def) const;
    unsigned readUInt(const QString &group, const QString &key, unsigned def) const;
    unsigned readUInt(const QString &key, unsigned def) const;
    // The getter that matches writeInt64; 0 for a value that is not a number.
    qint64 readInt64(const QString &key, qint64 def) const;
    bool readBool(const QString &group, const QString &key, bool def) const;
    bool readBool(const QString &key, bool def) const;
    double readDouble(const QString &key, double def) const;
    QColor readColor(const QString &group, const QString &key, const QColor &def) const;
    QColor readColor(const QString &key, const QColor &def) const;
    QFont readFont(const QString &group, const QString &key, const QFont &def) const;
    QFont readFont(const QString &key, const QFont &def) const;
    QPen readPen(const QString &group, const QString &key, const QPen &def) const;
    QPen readPen(const QString &key, const QPen &def) const;
    QPoint readPoint(const QString &group, const QString &key, const QPoint &def) const;
    QPoint readPoint(const QString &key, const QPoint &def) const;
    QSize readSize(const QString &group, const QString &key, const QSize &def) const;
    QSize readSize(const QString &key, const QSize &def) const;

    bool writeInt(const QString &key, int value);
    bool writeUInt(const QString &key, unsigned value);
    bool writeInt64(const QString &key, qint64 value);
    bool writeBool(const QString &key, bool value);
    bool writeDouble(const QString &key, double value);
    bool writeColor(const QString &key, const QColor &value);
    bool writePen(const QString &key, const QPen &value);
    bool writeFont(const QString &key, const QFont &value);
    bool writePoint(const QString &key, const QPoint &value);
    bool writePoint(const QString &group, const QString &key, const QPoint &value);
    bool writeSize(const QString &key, const QSize &value);
    bool writeSize(const QString &group, const QString &key, const QSize &value);

    // The groups set up or removed and the values set, in order, so that a
    // change made on one copy of a file can be made again on the file as it
    // is later (replay). A step keeps what the copy held where it was made
    // (the key's value, the group's entries) and when the change was made.
    // A group is removed again only where the file still holds what the
    // change saw: what another run changed there since stays. A value is set
    // again where the file holds what the change saw, or where the value
    // there was made before this change (of two changes of one key, the one
    // made last stands, whichever is saved first): each value set by a
    // replay is saved with the time its change was made (on the machine's
    // clock since it started where the value was made in this start of it,
    // so a wall clock set back or ahead orders nothing wrongly for good). A
    // file written by other means since it was saved with those times (by
    // hand) keeps none. A value another
    // run saved without a wait was made when it was saved, after the change
    // saw the file, and stays. A step on a key or group that an earlier step
    // of its change set or removed follows that step.
    struct Step
    {
        enum Kind { SetGroup, RemoveGroup, SetValue };
        Kind kind = SetValue;
        QString group;
        QString key;
        QString value;
        bool checked = false; // a removal made only where the group is as held
        // The key (the group) was there, as the change first saw it.
        bool held = false;
        QString heldValue;
        QVector<QPair<QString, QString>> heldEntries;
        qint64 madeAt = 0; // when the change was made, ns since the epoch
        // The same on this machine's clock since it started, which no
        // setting of the clock moves (-1: not known).
        qint64 madeSinceBoot = -1;
        bool startsChange = false; // the first step of its change
    };
    // Keeps the steps from now on (and forgets earlier ones). A copy of the
    // object keeps none and keeps no more.
    // Each change's steps carry the clock's time at this call.
    void startJournal();
    QVector<Step> journal() const { return m_journal.steps; }
    void replay(const QVector<Step> &steps);

    // The changes of this run that wait to be saved into a file, in order
    // (the settings' saving thread gives them): every load of the file sees
    // them, so no reader writes back an older value.
    using PendingSteps = std::function<QVector<Step>(const QString &fileName)>;
    static void setPendingSteps(const PendingSteps &source);

private:
    using Entry = QPair<QString, QString>;
    // A group read from a file stays a list of byte ranges of that file until
    // it is first used: a file with thousands of groups is mostly loaded and
    // saved whole, and its untouched groups go back out as they came in.
    struct Group
    {
        QVector<QPair<int, int>> spans; // offset, length of "key=value\n" lines in m_raw
        QVector<Entry> entries;
        // Where each key's first line is in entries: looking keys up one by
        // one would make reading or writing a group grow with its keys squared.
        QHash<QString, int> index;
        bool parsed = true;
    };

    // The steps, kept only by the object that started them.
    struct Journal
    {
        Journal() = default;
        Journal(const Journal &) { }
        Journal &operator=(const Journal &)
        {
            steps.clear();
            groups.clear();
            keys.clear();
            seen.clear();
            madeAt = 0;
            madeSinceBoot = -1;
            on = false;
            return *this;
        }
        QVector<Step> steps;
        // What the steps so far set or removed: later steps there follow them.
        QSet<QString> groups;
        QSet<QPair<QString, QString>> keys;
        // Each key the steps set or removed, as the change first saw it.
        QHash<QPair<QString, QString>, QPair<bool, QString>> seen;
        qint64 madeAt = 0;
        qint64 madeSinceBoot = -1;
        bool on = false;
    };
    enum class Stored { Read, Empty, Unread };

    Stored readStored(const QString &fileName);
    bool loadFile(const QString &fileName, Content content, bool forUpdate);
    static QVector<Step> pendingStepsOf(const QString &fileName);
    void replayUnjournaled(const QVector<Step> &steps);
    void parseBytes(QByteArray bytes, QTextCodec *codec);
    Group *findGroup(const QString &name) const;
    const QString *find(const QString &group, const QString &key) const;
    void parseGroup(Group &g) const;
    void appendStep(Step step);
    bool mayReplace(const Step &step) const;
    void setReplayed(const Step &step);
    void keepMadeTime(const QString &group, const QString &key, const QString &value,
                      qint64 madeAt, qint64 madeSinceBoot);
    void checkMadeTimes(int end);
    void dropMadeTimes();
    void setValueMadeNow(const QString &group, const QString &key, const QString &value);

    mutable QMap<QString, Group> m_groups;
    // When each value a replay set was made, by a hash of its group and key:
    // saved with the file in a group of its own that no caller sees.
    mutable Group m_madeTimes;
    // Where that group starts in m_raw (-1: none was read), and when the
    // file was saved with it (ns since the epoch).
    int m_madeTimesAt = -1;
    qint64 m_madeTimesSavedAt = 0;
    bool m_timesGroupRead = false; // a group, even where its times went
    QByteArray m_raw;
    QTextCodec *m_rawCodec = nullptr;
    QString m_fileName;
    QString m_currentGroup;
    Journal m_journal;
};

// The text forms of the typed values. ok is set true only when the text has
// the right number of commas.
QColor colorFromString(const QString &text, bool *ok = nullptr);
QPen penFromString(const QString &text, bool *ok = nullptr);
QPoint pointFromString(const QString &text, bool *ok = nullptr);
QSize sizeFromString(const QString &text, bool *ok = nullptr);
QString colorToString(const QColor &color);
QString penToString(const QPen &pen);
QString pointToString(const QPoint &point);
QString sizeToString(const QSize &size);

#endif // INIFILE_H
