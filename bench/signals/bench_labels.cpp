// The labels manager and the label export on many labels (a long recording
// marked densely): each figure is a ratio to a plain peer measured in the
// same run, so that nothing grows worse than the peer as the list grows.
// Deleting is timed for all labels and for every other row (rows chosen
// apart, each deleted alone by a search and a view update per row before).
//
// Peers: filling a plain QTreeWidget with the same eight texts per row
// (no sort keys, no sorting), and writing the same bytes with one QFile write.

#include "dialoganswers.h"
#include "labelexport.h"
#include "markersmanagerdlg.h"
#include "testrecording.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelection>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <random>

namespace {

QList<VexaLabel> manyLabels(int count)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<uint> time(0, 3599000);
    std::uniform_int_distribution<uint> signal(0, 15);
    QList<VexaLabel> labels;
    for (int i = 0; i < count; ++i) {
        const uint t = time(rng);
        const QString name = QStringLiteral("label %1").arg(i % 97);
        switch (i % 5) {
        case 0:
            labels << VexaLabel(signal(rng), t, i * 0.25, name, QStringLiteral("d"), Qt::red);
            break;
        case 1:
            labels << VexaLabel(signal(rng), t, name, QString(), Qt::blue);
            break;
        case 2:
            labels << VexaLabel(t, name, QStringLiteral("x;y"), Qt::green);
            break;
        case 3:
            labels << VexaLabel(signal(rng), t, t + 400, name, QString(), Qt::black);
            break;
        default:
            labels << VexaLabel(t, t + 900, name, QString(), Qt::gray, true);
            break;
        }
    }
    return labels;
}

// Best of runs, in milliseconds.
double best(int runs, const std::function<void()> &task)
{
    double result = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        task();
        result = qMin(result, timer.nsecsElapsed() / 1e6);
    }
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TestRecording::Recording r;
    r.packetCount = 36000;
    r.channels.clear();
    for (int i = 0; i < 16; ++i)
        r.channels << TestRecording::channel("Signal", "s", 10, 1000, 1, 1, 2);
    VexaHeader header;
    if (!header.load(VexaString(TestRecording::writeInto(dir.path(), r)))) {
        std::fprintf(stderr, "cannot write the recording\n");
        return 1;
    }
    DialogAnswers answers;
    answers.setFallback([](DialogSeam::Request &) { return QVariant(0); });

    std::printf(
        "labels  fill  peer  ratio | apply to all  ratio | delete all  ratio | delete every "
        "other  ratio | export  peer  ratio\n");
    for (const int count : {2000, 10000, 40000}) {
        const QList<VexaLabel> labels = manyLabels(count);

        const double peer = best(3, [&]() {
            QTreeWidget tree;
            tree.setColumnCount(8);
            for (const VexaLabel &l : labels) {
                auto *item = new QTreeWidgetItem(&tree);
                for (int c = 0; c < 8; ++c)
                    item->setText(c, l.name());
            }
        });
        const double fill = best(3, [&]() {
            MarkersManagerDlg dlg;
            dlg.setData(labels, header, {});
        });

        MarkersManagerDlg dlg;
        dlg.setData(labels, header, {});
        dlg.treeWidget->selectAll();
        dlg.editDescription->setText(QStringLiteral("changed"));
        const double apply = best(1, [&]() { dlg.buttonApplyProperties->click(); });
        const double remove = best(1, [&]() { dlg.buttonDeleteLabels->click(); });

        // Every other row chosen: the rows deleted lie apart.
        MarkersManagerDlg scattered;
        scattered.setData(labels, header, {});
        {
            QItemSelection rows;
            QTreeWidget *tree = scattered.treeWidget;
            for (int i = 0; i < tree->topLevelItemCount(); i += 2)
                rows.select(tree->model()->index(i, 0), tree->model()->index(i, 0));
            tree->selectionModel()->select(rows,
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        const double removeHalf = best(1, [&]() { scattered.buttonDeleteLabels->click(); });

        const QString path = dir.filePath(QStringLiteral("export.txt"));
        QByteArray bytes;
        const double exportMs = best(3, [&]() { LabelExport::write(path, labels); });
        bytes = LabelExport::table(labels).toLocal8Bit();
        const double write = best(3, [&]() {
            QFile file(dir.filePath(QStringLiteral("plain.txt")));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        });
        std::printf("%6d %6.1f %5.1f %5.2f | %12.1f %6.2f | %10.1f %6.2f | %18.1f %6.2f | %6.1f "
                    "%5.1f %6.1f\n",
                    count, fill, peer, fill / peer, apply, apply / peer, remove, remove / peer,
                    removeHalf, removeHalf / peer, exportMs, write, exportMs / write);
    }
    return 0;
}
