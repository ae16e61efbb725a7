// Writes a recording to look at without a recorder:
//     vexa_demo_recording <file.vexa> [seconds]
// Ten minutes unless told otherwise.

#include "demorecording.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool ok = true;
    const int seconds = args.size() > 2 ? args.at(2).toInt(&ok) : 600;
    if (args.size() < 2 || args.size() > 3 || !ok || seconds < 1 || seconds > 36000) {
        std::fprintf(stderr, "usage: vexa_demo_recording <file.vexa> [seconds, 1 to 36000]\n");
        return 2;
    }
    if (!DemoRecording::write(args.at(1), seconds)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    std::printf("%s: %d seconds of generated signals\n", qPrintable(args.at(1)), seconds);
    return 0;
}
