#ifndef FAVORITEVIEW_H
#define FAVORITEVIEW_H

#include <QString>
#include <QStringList>

// A named choice of shown signals, offered for files with the same signal
// table as the one it was made on.
struct FavoriteView
{
    QString name;
    QStringList viewSignals; // full names of the shown signals, in signal order
    QStringList allSignals; // full names of all signals of the file it was made on
    int signalsCount = 0;
    bool available = false; // matches the loaded file; never stored
};

inline bool operator==(const FavoriteView &a, const FavoriteView &b)
{
    return a.name == b.name && a.viewSignals == b.viewSignals && a.allSignals == b.allSignals
        && a.signalsCount == b.signalsCount && a.available == b.available;
}

#endif // FAVORITEVIEW_H
