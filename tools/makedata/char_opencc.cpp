/*
 * Loads OpenCC's compiled dictionary into a hash from a character to a string of its one-unit
 * forms, skipping longer keys and values, and turns each failure it detects into an InputError.
 */
#include "char_opencc.h"

#include "tablefile.h"

#include <Exception.hpp>
#include <Lexicon.hpp>
#include <MarisaDict.hpp>

#include <QFile>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

// Closes the file on every exit, throws included; unique_ptr skips the deleter for null, so a
// failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

// QString counts UTF-16 units, so a character beyond the BMP has size 2 and fails here.
bool singleBmp(const QString &s)
{
    return s.size() == 1 && !s[0].isSurrogate();
}

} // namespace

QString DefaultTraditionalDictionary()
{
    return QStringLiteral(QELVORA_OPENCC_DIR "/STCharacters.ocd2");
}

QHash<QChar, QString> ReadTraditionalForms(const QString &ocd2Path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(ocd2Path).constData(), "rb"));
    if (!file)
        throw InputError(u"%1: 无法读取 OpenCC 字典"_s.arg(ocd2Path));
    QHash<QChar, QString> out;
    try {
        const opencc::MarisaDictPtr dict = opencc::MarisaDict::NewFromFile(file.get());
        const opencc::LexiconPtr lexicon = dict->GetLexicon();
        for (size_t i = 0; i < lexicon->Length(); ++i) {
            const opencc::DictEntry *entry = lexicon->At(i);
            const QString key = QString::fromStdString(entry->Key());
            if (!singleBmp(key))
                continue;
            QString forms;
            for (const std::string &v : entry->Values()) {
                const QString value = QString::fromStdString(v);
                // Keeps the dictionary's order and drops repeats: values 發, 髮, 發 give "發髮".
                if (singleBmp(value) && !forms.contains(value))
                    forms += value;
            }
            if (!forms.isEmpty())
                out.insert(key[0], forms);
        }
    } catch (const opencc::Exception &e) {
        throw InputError(u"%1: OpenCC 字典无法读取：%2"_s.arg(ocd2Path, QString::fromLocal8Bit(e.what())));
    } catch (const std::exception &e) {
        throw InputError(u"%1: OpenCC 字典无法读取：%2"_s.arg(ocd2Path, QString::fromLocal8Bit(e.what())));
    }
    // Counts what survived the filters, so a readable dictionary with too few usable entries also
    // fails; exactly 2000 passes.
    if (out.size() < 2000)
        throw InputError(u"%1: OpenCC 字典只有 %2 个字"_s.arg(ocd2Path).arg(out.size()));
    return out;
}

} // namespace qelvora::makedata
