// The data upgrade of the program's start in a process of its own, for the
// crash-safety test: upgrades the user's file (first argument) from the
// installed file (second argument) and prints the outcome. With a third
// argument "copy": makes the user's file as the first start does, a private
// copy of the installed file.
#include "core/store/upgrade.h"

#include <QCoreApplication>

#include <cstdio>

using namespace qelvora;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    if (argc > 3 && QByteArray(argv[3]) == "copy") {
        const QString why = CopyDataFilePrivately(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[1]));
        std::puts(why.isEmpty() ? "copied" : ("failed " + why.toStdString()).c_str());
        return why.isEmpty() ? 0 : 1;
    }
    const DataUpgrade result = UpgradeDataFile(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    switch (result.outcome) {
    case DataUpgrade::Outcome::NotNeeded:
        std::puts("not needed");
        return 0;
    case DataUpgrade::Outcome::Upgraded:
        std::puts("upgraded");
        return 0;
    case DataUpgrade::Outcome::Failed:
        std::puts(("failed " + result.message.toStdString()).c_str());
        return 1;
    }
    return 1;
}
