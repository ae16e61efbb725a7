#ifndef VODADIVIDIDAZU_H
#define VODADIVIDIDAZU_H

// The File browser window. Closing it hides it; it stays until the program
// ends.

#include "ui_vodadivididazubase.h"

#include <QWidget>

class VodaDiviDidazu : public QWidget, public Ui::VodaDiviDidazuBase
{
    Q_OBJECT
public:
    explicit VodaDiviDidazu(QWidget *parent = nullptr);

    static QString settingsGroup() { return QStringLiteral("DATAFILE_CENTER"); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void readSettings();
    void writeSettings();

    QString m_sFileName;
    bool m_bFileValid = false;
    QString m_sDirOpen;
    QString m_sFilterSelRaw;
    quint32 m_nCounterSize = 100000;
};

#endif // VODADIVIDIDAZU_H
