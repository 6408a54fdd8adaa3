// makedata: builds data.dll from the curated files under data/ and the packaged
// sources (Unihan, OpenCC, npm packages of the data folder).
#include "inputs.h"
#include "tablefile.h"

#include "core/store/dataerror.h"
#include "core/store/password.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::makedata;

namespace {

void say(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

TableRows loadTableFiles(const QString &dir)
{
    TableRows tables;
    const QDir d(dir);
    if (!d.exists())
        throw InputError(u"%1: 目录不存在"_s.arg(dir));
    for (const QFileInfo &fi : d.entryInfoList({u"*.tsv"_s}, QDir::Files, QDir::Name)) {
        const TableSpec *spec = FindTableSpec(fi.completeBaseName());
        if (!spec || spec->name == PasswordTableName())
            throw InputError(u"%1: 没有名为 “%2” 的数据表"_s.arg(fi.filePath(), fi.completeBaseName()));
        const LoadedTable t = LoadTableFile(fi.filePath(), *spec);
        tables[spec->name] = t.rows;
    }
    return tables;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"makedata"_s);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Builds the data file of Qelvora."_s);
    parser.addHelpOption();
    const QCommandLineOption dataOpt(u"data"_s, u"Folder of the curated data files."_s, u"dir"_s);
    const QCommandLineOption outOpt(u"out"_s, u"The data file to write."_s, u"file"_s);
    const QCommandLineOption unihanOpt(u"unihan"_s, u"Folder of the Unihan files."_s, u"dir"_s,
                                       u"/usr/share/unicode"_s);
    const QCommandLineOption nodeOpt(u"node-modules"_s, u"npm packages of the data build."_s, u"dir"_s);
    const QCommandLineOption jiebaOpt(u"jieba"_s, u"jieba's word list (dict.txt)."_s, u"file"_s,
                                      u"/usr/lib/python3/dist-packages/jieba/dict.txt"_s);
    const QCommandLineOption tablesOnlyOpt(
        u"tables-only"_s, u"Only the files of data/tables, without generated tables or completeness checks."_s);
    parser.addOptions({dataOpt, outOpt, unihanOpt, nodeOpt, jiebaOpt, tablesOnlyOpt});
    parser.process(app);
    if (!parser.isSet(dataOpt) || !parser.isSet(outOpt)) {
        say(u"makedata: --data and --out are required"_s);
        return 2;
    }
    Inputs inputs;
    inputs.dataDir = parser.value(dataOpt);
    inputs.unihanDir = parser.value(unihanOpt);
    inputs.nodeModules =
        parser.isSet(nodeOpt) ? parser.value(nodeOpt) : QDir(inputs.dataDir).filePath(u"node_modules"_s);
    inputs.jiebaDict = parser.value(jiebaOpt);
    const QString out = parser.value(outOpt);

    try {
        TableRows tables = loadTableFiles(QDir(inputs.dataDir).filePath(u"tables"_s));
        if (!parser.isSet(tablesOnlyOpt)) {
            AddGeneratedTables(inputs, tables);
            for (auto it = tables.cbegin(); it != tables.cend(); ++it)
                CheckUniqueKeys(*FindTableSpec(it.key()), it.value(), QStringList(it.value().size(), it.key()));
            ValidateTables(tables);
        }
        if (tables.value(u"初始信息"_s).size() != 1)
            throw InputError(u"初始信息: 必须正好有一行"_s);
        // Required for the real file; a tables-only build (tests) may go without.
        const QString versionFile = QDir(inputs.dataDir).filePath(u"content-version"_s);
        const int version =
            parser.isSet(tablesOnlyOpt) && !QFileInfo::exists(versionFile) ? 0 : ReadContentVersion(versionFile);
        WriteDataFile(out, tables, {DatabasePassword(), 0, version});
        QStringList sizes;
        for (auto it = tables.cbegin(); it != tables.cend(); ++it)
            sizes << u"%1 %2"_s.arg(it.key()).arg(it.value().size());
        say(u"makedata: wrote %1, content %2 (%3)"_s.arg(out).arg(version).arg(sizes.join(u", "_s)));
        return 0;
    } catch (const InputError &e) {
        say(u"makedata: "_s + e.message());
    } catch (const DataError &e) {
        say(u"makedata: "_s + e.message());
    }
    return 1;
}
