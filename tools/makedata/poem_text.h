#pragma once

// Poems of the chinese-poetry package as rows of 诗词: the package's JSON
// layouts, its traditional characters and its editorial marks turned into
// plain simplified text that the poetry page can lay out.

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/store/datafilewriter.h"

#include <memory>

namespace opencc {
class SimpleConverter;
}

namespace qelvora::makedata {

// Traditional -> simplified by OpenCC's t2s configuration (phrases first,
// then characters). Throws InputError when the configuration cannot be read.
class ToSimplified {
public:
    explicit ToSimplified(const QString &configPath = DefaultConfig());
    ~ToSimplified();
    QString operator()(const QString &text) const;
    static QString DefaultConfig();

private:
    QString convert(const QString &text) const;
    std::unique_ptr<opencc::SimpleConverter> m_converter;
    mutable QHash<QString, QString> m_names; // poets repeat by the thousand
};

// One poem as a row of 诗词, with what ranks it among the others.
struct PoemRow {
    QString dynasty;
    QString poet;
    QString title;
    QString text;
    double fame = 0; // search hits of the poem; higher is better known
};

// The shown text of a poem from its lines as the package gives them: notes in
// brackets removed, corner quotes and ASCII punctuation made Chinese, lines
// joined directly after a line-ending mark and by a line feed otherwise.
// Returns an empty string for a poem that cannot be shown: no text, a mark of
// a lost or doubtful character (□, [..], {..}, 〖..〗), Latin letters or digits,
// a character outside the BMP, or more than the character table's 100 lines
// or 100 characters in a line.
QString PoemTextFromLines(const QStringList &lines);

// A title or a poet's name without notes and spaces; empty when damaged.
QString CleanPoemName(const QString &name);

// The poems of one package file, whatever its nesting: every object with a
// list of lines ("paragraphs", "para" or "content") is a poem. The title is
// "subchapter", "title" or "chapter"; a ci known only by its tune
// ("rhythmic") is titled tune·first phrase, as anthologies name them.
// Converted to simplified characters; poems that cannot be shown are left
// out, and so are poets outside `poets` when it is given. Throws InputError
// for text that is not JSON.
QList<PoemRow> ParsePoemFile(const QByteArray &json, const QString &fileName, const QString &dynasty,
                             const QString &defaultPoet, const ToSimplified &toSimplified,
                             const QSet<QString> *poets = nullptr);

// The sentences of a poem text (ending at 。！？； or a line feed), the
// pieces the dictionary page quotes.
QStringList PoemSentences(const QString &text);

// A quoted line for the dictionary page.
struct PoemQuote {
    QString line;
    QString title;
    QString poet;
    QString dynasty;
};

// The section of a character's 字典.xiangjie page with its quoted lines, the
// character in bold; empty for no lines.
QString PoemQuotesSection(QChar zi, const QList<PoemQuote> &quotes);

// Adds the poems to 诗词 in their order, and to each character's
// 字典.xiangjie up to five lines containing it, from the best known poems
// (highest fame) first, one line of a poem per character.
void AddPoemRows(const QList<PoemRow> &poems, TableRows &tables);

} // namespace qelvora::makedata
