#include "videodlg.h"

VideoDlg::VideoDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Video player"));
    resize(640, 480);
}

VideoDlg::~VideoDlg() = default;

void VideoDlg::pause() { }
void VideoDlg::seek(qint64) { }
