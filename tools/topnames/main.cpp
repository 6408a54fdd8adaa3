// Prints the first names of a high-score run (two-character given names, no
// fixed character) after the sort by score with the name-quality order: a
// quick look at what a parent sees at the top of the list.
#include "core/generation/generationrun.h"
#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "core/numerology/nameresult.h"
#include "core/store/datastore.h"
#include "core/store/password.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace qelvora;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs("usage: topnames DATA_FILE SURNAME 男|女 [COUNT]\n", stderr);
        return 2;
    }
    // A copy, so that a running program keeps its lock on the file.
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"data.dll"_s);
    if (!QFile::copy(args[1], copy)) {
        std::fputs("cannot copy the data file\n", stderr);
        return 2;
    }
    DataStore store(StoreConfig{copy, DatabasePassword()});
    if (!store.OpenDataStore()) {
        std::fprintf(stderr, "cannot open the data file: %s\n", qPrintable(store.lastError()));
        return 2;
    }
    NameData names(store);
    const bool male = args[3] == u"男";
    GenerationInputs in;
    in.surname = args[2];
    in.sex = male ? Sex::Boy : Sex::Girl;
    TextGridModel grid(8, 2, 1);
    TextGridModel scratch(8, 1, 1);
    SetResultGridHeader(grid);
    GenerationRun run;
    run.start(names.chars(), names.scores(), CommonCharacters(store, male), in, grid);
    while (!run.done())
        run.step();
    const int surnameLength = in.surname.size() == 2 ? 2 : 1;
    SortGridByScore(grid, scratch, NameOrder{&names.checker(), &names.ranks(), surnameLength, male});
    const int count = args.size() > 4 ? args[4].toInt() : 50;
    QStringList out;
    const NameOrder order{&names.checker(), &names.ranks(), surnameLength, male};
    const bool keys = qEnvironmentVariableIsSet("TOPNAMES_KEYS");
    for (int r = 1; r <= count && r < grid.gridRowCount(); ++r) {
        QString item = grid.cell(1, r) + u'(' + grid.cell(7, r) + u')';
        if (keys) {
            const NameOrder::Key k = order.key(grid.cell(1, r));
            item += u"%1%2:%3"_s.arg(k.flagged ? u"F"_s : QString(), k.attested ? u"A"_s : QString()).arg(k.commonness);
        }
        out << item;
    }
    std::printf("%s %s, %lld kept: %s\n", qPrintable(in.surname), qPrintable(args[3]),
                static_cast<long long>(run.kept()), qPrintable(out.join(u' ')));
    return 0;
}
