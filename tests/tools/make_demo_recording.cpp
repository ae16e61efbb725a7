// Writes a recording to look at without a recorder:
//     vexa_demo_recording <file.vexa> [seconds]
// Ten minutes unless told otherwise.

#include "demorecording.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

const char usage[] = "usage: vexa_demo_recording <file.vexa> [seconds, 1 to 36000]\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.contains("--help") || args.contains("-h")) {
        std::printf("%s", usage);
        return 0;
    }
    bool ok = true;
    const int seconds = args.size() > 2 ? args.at(2).toInt(&ok) : 600;
    // An option it does not know is no file name: "./-x" names such a file.
    const bool option = args.size() > 1 && args.at(1).startsWith('-');
    if (args.size() < 2 || args.size() > 3 || option || !ok || seconds < 1 || seconds > 36000) {
        if (option)
            std::fprintf(stderr, "unknown option %s\n", qPrintable(args.at(1)));
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    if (!DemoRecording::write(args.at(1), seconds)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    std::printf("%s: %d seconds of generated signals\n", qPrintable(args.at(1)), seconds);
    return 0;
}
