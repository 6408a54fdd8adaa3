#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qelvora {

class DataStore;

// The data of one character, all as text. Empty texts for a character that has
// no row.
struct CharInfo {
    QString zi;
    QString pinyin;
    QString py;
    QString element;
    QString simplified;
    QString kangxi;
};

// What GatherNameInfo yields: the four joined texts of the result grids'
// columns 拼音, 五行, 简体笔画 and 康熙笔画, and the slots A, B, C, D.
struct NameInfo {
    QString pinyin;
    QString elements;
    QString simplified;
    QString kangxi;
    std::array<CharInfo, 4> parts; // A, B, C, D; an absent slot is all empty
};

// One row of the character view: 字典 left-joined with 五行.
struct CharacterRow {
    QString zi, bihua, pinyin, py, wuxing, kangxi;
};
// One row of table 五行.
struct WuxingRow {
    QString zi, bihua, wuxing;
};

// The character view and table 五行, loaded once into tables indexed by the
// UTF-16 code unit, so a look-up never touches SQL.
class CharTable {
public:
    CharTable() = default;
    CharTable(const QList<CharacterRow> &characters, const QList<WuxingRow> &wuxing);
    static CharTable FromStore(DataStore &store);

    bool contains(QChar c) const { return m_rowOf[c.unicode()] >= 0; }
    const CharacterRow *row(QChar c) const;
    // The 五行 bihua text of the first row of c (empty without a row).
    QString wuxingStrokesText(QChar c) const;
    // Kangxi count from 五行 alone as an integer, -1 when empty or missing.
    int kangxi(QChar c) const { return m_kangxi[c.unicode()]; }
    // Element index 0..4 (金木水火土) from 五行, -1 when none.
    int elementIndex(QChar c) const { return m_element[c.unicode()]; }
    const QList<CharacterRow> &rows() const { return m_rows; }

    // How names read their characters: a surname (one or two characters) →
    // one reading per character; a character of a given name → its reading
    // there. Both only where it differs from, or chooses among, the
    // dictionary's readings.
    void setNameReadings(QHash<QString, QStringList> surnames, QHash<QChar, QString> given);
    QStringList surnameReading(const QString &surname) const { return m_surnameReading.value(surname); }
    QString givenNameReading(QChar c) const { return m_givenReading.value(c); }

private:
    QList<CharacterRow> m_rows;
    QHash<QString, QStringList> m_surnameReading;
    QHash<QChar, QString> m_givenReading;
    std::vector<qint32> m_rowOf = std::vector<qint32>(65536, -1);
    std::vector<QString> m_wuxingBihua = std::vector<QString>(65536);
    std::vector<qint16> m_kangxi = std::vector<qint16>(65536, -1);
    std::vector<qint8> m_element = std::vector<qint8>(65536, -1);
};

// Whether the data file has the table (files made by older builds lack the newer ones).
bool HasTable(DataStore &store, const QString &table);

bool IsKnownCharacter(const CharTable &table, const QString &text);
CharInfo LookupCharacter(const CharTable &table, QChar c);
// The same, read as a character of a given name (长 cháng, 行 xíng).
CharInfo LookupGivenNameCharacter(const CharTable &table, QChar c);
// The data of the characters of a surname, read as a surname (曾 zēng, 单 shàn).
QList<CharInfo> LookupSurname(const CharTable &table, const QString &surname);
// Toneless pinyin as column py holds it: marks dropped, ü written v.
QString TonelessPinyin(const QString &pinyin);
// Text form: empty input or a character without a count gives empty text.
QString KangxiStrokes(const CharTable &table, const QString &character);
// The caller guarantees that the name has as many characters as the flags say.
NameInfo GatherNameInfo(const CharTable &table, const QString &fullName, bool singleSurname, bool singleGivenName);

// "金", "木", "水", "火", "土" in the order the program lists them.
const QStringList &ElementNames();
int ElementIndex(const QString &element); // -1 for anything else

} // namespace qelvora
