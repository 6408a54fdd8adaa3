// The program's own store operations in a process of their own, for the
// crash-safety test: opens the data file given as argument, adds, deletes and
// saves in a fixed order, and prints a line after each operation that
// succeeded, as the program shows its success message. "try" lines come
// before each operation, so the test knows what may have been cut off.
#include "core/store/datastore.h"

#include <QCoreApplication>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

void say(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    DataStore store(StoreConfig{QString::fromLocal8Bit(argv[1]), u"vafrel"_s});
    if (!store.OpenDataStore()) {
        say(u"refused "_s + store.lastError());
        return 1;
    }
    say(u"opened"_s);
    const int rounds = QString::fromLocal8Bit(argv[2]).toInt();
    QList<qint64> kept;
    for (int i = 0; i < rounds; ++i) {
        const QString name = u"李测%1"_s.arg(i);
        say(u"try add %1"_s.arg(name));
        const qint64 id = store.InsertRow(
            u"自选列表"_s,
            {{u"名字"_s, name}, {u"danxing"_s, u"true"_s}, {u"danming"_s, u"false"_s}, {u"xingbie"_s, u"nan"_s}});
        say(u"added %1 %2"_s.arg(id).arg(name));
        kept << id;
        if (i % 3 == 2) {
            const qint64 gone = kept.takeFirst();
            say(u"try delete %1"_s.arg(gone));
            store.DeleteRow(u"自选列表"_s, gone);
            say(u"deleted %1"_s.arg(gone));
        }
        if (i % 4 == 3) {
            const QString year = QString::number(1990 + i);
            say(u"try settings %1"_s.arg(year));
            store.UpdateRow(u"初始信息"_s, {{u"姓氏"_s, u"王"_s}, {u"年"_s, year}});
            say(u"settings %1"_s.arg(year));
        }
    }
    store.CloseDataStore();
    say(u"closed"_s);
    return 0;
}
