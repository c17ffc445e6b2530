// Every mode in one table: its key, its names and notice, its letter and context tables, and
// the rules it follows. The engine, the CLI and the window learn what a mode does from its row
// alone; no other code compares a mode key. A new scheme made of tables is one row here and its
// column in lettertables.h; a new kind of rule is a flag here, read by the rules.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/schemes/lettertables.h"

// A Latin form and the Cyrillic letter the reverse conversion reads it as.
struct latinLetter {
    std::string_view Latin;    // lower case
    std::string_view Letter;   // lower case
};

// The families of values for the other Slavic Cyrillic letters (otherletters.cpp), one column
// of their table each; None adds no letter.
enum class otherLetterColumn { Plain, Gost, Iso9, Scientific, Icao, AlaLc, BgnPcgn, Bs2979, Ungegn, None };

struct modeRecord {
    std::string_view Mode;   // the key
    const char* NameRu = "";
    const char* NameEn = "";
    const char* Sign = "";   // what the window's list writes before the name, if anything
    // The window's notice while the mode is chosen; null for the general ones.
    const char* NoticeRu = nullptr;
    const char* NoticeEn = nullptr;

    letterColumn Letters{};
    bool ContextTables = false;   // the letters are read in context, by After, Before and Ending
    std::span<const contextRule> After{}, Before{}, Ending{};
    // The values its letters of the other Slavic alphabets take.
    otherLetterColumn OtherLetters = otherLetterColumn::Plain;

    // The rules.
    bool CustomText = false;         // the user's custom scheme text, over Letters
    // Forward ц and і by the letter after them: ц "c" before е, и, й, ы, э, else "cz"; і "i`"
    // before a vowel letter, else "i".
    bool GostNextLetter = false;
    bool TelegramCapitals = false;   // a forward result wholly in capitals
    bool YRule = false;              // reverse y: й or ы by the letter after it
    bool IRule = false;              // reverse i: й at the end of a word, else и
    // Reverse entries added for Latin forms that no letter of the scheme has (or has only as
    // a single y, i or j, which the letter table never gives): context forms, a j.
    std::span<const latinLetter> ReverseExtra{};
    // Latin forms read as these letters ahead of the letter table: where several letters
    // share a form, the far more common one. Any other shared form is read as the first of
    // its letters in alphabet order.
    std::span<const latinLetter> ReversePrefers{};
    // The reading by words: Latin spellings read besides the scheme's own forms (an empty
    // Latin: the letter may be left out), and the notice while that direction is chosen.
    std::span<const latinLetter> WordSpellings{};
    // Rare spellings, each of which would otherwise take words that the common spellings
    // read right (w as ш: вывел would be вышел): read where the others give no word form or
    // one seen far less often, and by the letter model of unknown words only as digits,
    // which read nothing else.
    std::span<const latinLetter> FallbackSpellings{};
    // Typed with no scheme in mind: the reading by words judges its foreign words and names
    // by rules of their own.
    bool Informal = false;
    const char* WordsNoticeRu = nullptr;
    const char* WordsNoticeEn = nullptr;
};

namespace modeRules {
inline constexpr latinLetter shortIFromJ[] = {{"j", "й"}};
inline constexpr latinLetter gostForms[] = {{"c", "ц"}, {"i`", "і"}};

// What the schemes with context tables read back besides their letter tables, so that their
// reverse writes only Cyrillic: each context form as its letter, the middle dots included,
// and j as й (the schemes that write й otherwise never write a j).
inline constexpr latinLetter yeForE[] = {{"ye", "е"}, {"j", "й"}};
// Wikipedia: ь (or ъ) before и is y.
inline constexpr latinLetter wikipediaForms[] = {{"ye", "е"}, {"yi", "ьи"}, {"j", "й"}};
inline constexpr latinLetter bgnForms[] = {
    {"ye", "е"}, {"yë", "ё"}, {"·y", "ы"}, {"·e", "э"}, {"·s", "с"}, {"·ch", "ч"}, {"y·", "й"}, {"j", "й"},
};
// GOST R 52290 and MVD 782: ё is yo at the start of a word and after a vowel; ye is far more
// often е than ё, and an apostrophe ь than ъ.
inline constexpr latinLetter roadSignForms[] = {{"yo", "ё"}, {"j", "й"}};
inline constexpr latinLetter mvd782Forms[] = {{"yo", "ё"}, {"yi", "ьи"}, {"j", "й"}};
inline constexpr latinLetter roadSignPrefers[] = {{"ye", "е"}, {"'", "ь"}};
// GOST R 52535: ц is tc, so tch is тч.
inline constexpr latinLetter idCardForms[] = {{"tch", "тч"}, {"j", "й"}};
// Moscow Metro and MVD 310: ъ and ь before a vowel are y, and ь is the far more common.
inline constexpr latinLetter mosmetroForms[] = {{"ye", "ье"}, {"yi", "ьи"}, {"yo", "ьё"}, {"j", "й"}};
inline constexpr latinLetter mvd310Forms[] = {{"ye", "ье"}, {"j", "й"}};
// MVD 310, French form: j is ж, кс is x, г before е, и, ы is gu.
inline constexpr latinLetter mvd310frForms[] = {{"j", "ж"}, {"x", "кс"}, {"gu", "г"}};
// Every common way of writing a letter when no scheme is in mind.
inline constexpr latinLetter informalSpellings[] = {
    {"a", "а"}, {"b", "б"}, {"v", "в"}, {"w", "в"}, {"g", "г"}, {"d", "д"},
    {"e", "е"}, {"ye", "е"}, {"je", "е"},
    {"yo", "ё"}, {"jo", "ё"}, {"io", "ё"}, {"e", "ё"},
    {"zh", "ж"}, {"z", "з"}, {"i", "и"}, {"y", "й"}, {"j", "й"}, {"i", "й"},
    {"k", "к"}, {"l", "л"}, {"m", "м"}, {"n", "н"}, {"o", "о"}, {"p", "п"}, {"r", "р"}, {"s", "с"},
    {"t", "т"}, {"u", "у"}, {"f", "ф"}, {"ph", "ф"},
    {"kh", "х"}, {"h", "х"}, {"x", "х"},
    {"ts", "ц"}, {"c", "ц"}, {"tz", "ц"},
    {"ch", "ч"}, {"sh", "ш"}, {"shch", "щ"}, {"sch", "щ"},
    {"'", "ъ"}, {"", "ъ"}, {"y", "ы"}, {"i", "ы"}, {"'", "ь"}, {"", "ь"}, {"e", "э"},
    {"yu", "ю"}, {"ju", "ю"}, {"iu", "ю"},
    {"ya", "я"}, {"ja", "я"}, {"ia", "я"},
};
// As chats write letters besides: by a digit that looks like them (4 for ч, 6 for ш, 3 for
// з), by a Latin letter that looks or sounds like them (w for ш, x and j for ж), and a
// doubled apostrophe for ъ. Far rarer than the common spellings, and most of them a common
// spelling of another letter too (w is в, x is х, j is й).
inline constexpr latinLetter chatSpellings[] = {
    {"4", "ч"}, {"6", "ш"}, {"w", "ш"}, {"3", "з"}, {"x", "ж"}, {"j", "ж"}, {"''", "ъ"},
};
}  // namespace modeRules

// A scheme made of a letter table and context tables, with the forms its reverse reads
// besides the letter table, and no other rule.
constexpr modeRecord contextMode(std::string_view mode, const char* nameRu, const char* nameEn, const char* noticeRu,
                                 const char* noticeEn, const letterColumn& letters, std::span<const contextRule> after,
                                 std::span<const contextRule> before, std::span<const contextRule> ending,
                                 std::span<const latinLetter> reverseExtra,
                                 otherLetterColumn others = otherLetterColumn::Plain,
                                 std::span<const latinLetter> reversePrefers = {}) {
    return {.Mode = mode, .NameRu = nameRu, .NameEn = nameEn, .NoticeRu = noticeRu, .NoticeEn = noticeEn,
            .Letters = letters, .ContextTables = true, .After = after, .Before = before, .Ending = ending,
            .OtherLetters = others, .ReverseExtra = reverseExtra, .ReversePrefers = reversePrefers};
}

// In the order of the mode list: the nine first, then the schemes with context tables.
inline constexpr modeRecord modeTable[] = {
    {.Mode = "seo", .NameRu = "SEO (Яндекс и Google)", .NameEn = "SEO (Yandex and Google)",
     .Letters = seoLetters, .YRule = true, .ReverseExtra = modeRules::shortIFromJ},
    {.Mode = "gost", .NameRu = "ГОСТ 7.79", .NameEn = "GOST 7.79",
     .NoticeRu = "ГОСТ 7.79-2000, система Б. Ї, Ђ и др. — по стандарту.",
     .NoticeEn = "GOST 7.79-2000, system B. Ї, Ђ etc.: by the standard.",
     .Letters = gostLetters, .OtherLetters = otherLetterColumn::Gost, .GostNextLetter = true, .ReverseExtra = modeRules::gostForms},
    {.Mode = "iso9", .NameRu = "ISO 9:1995", .NameEn = "ISO 9:1995",
     .NoticeRu = "ISO 9:1995, с диакритикой. Ї, Ђ и др. — по стандарту.",
     .NoticeEn = "ISO 9:1995, with diacritics. Ї, Ђ etc.: by the standard.",
     .Letters = iso9Letters, .OtherLetters = otherLetterColumn::Iso9},
    {.Mode = "scientific", .NameRu = "Научная", .NameEn = "Scientific",
     .NoticeRu = "Научная транслитерация. Ї, Ђ и др. — как у славистов.",
     .NoticeEn = "Scholarly transliteration. Ї, Ђ etc.: as Slavists write them.",
     .Letters = scientificLetters, .OtherLetters = otherLetterColumn::Scientific},
    {.Mode = "airline", .NameRu = "Для авиабилетов", .NameEn = "For airline tickets", .Sign = "✈",
     .NoticeRu = "Для билетов сверяйте написание с документом. Ї, Ђ и др. — по ICAO.",
     .NoticeEn = "For tickets, verify spelling against the document. Ї, Ђ etc.: by ICAO.",
     .Letters = airlineLetters, .OtherLetters = otherLetterColumn::Icao, .IRule = true},
    {.Mode = "mvd", .NameRu = "МВД / ICAO", .NameEn = "MVD / ICAO",
     .NoticeRu = "Документный вариант по нормам ICAO/МВД. Ї, Ђ и др. — по ICAO.",
     .NoticeEn = "Document-oriented variant based on ICAO/MVD rules. Ї, Ђ etc.: by ICAO.",
     .Letters = airlineLetters, .OtherLetters = otherLetterColumn::Icao, .IRule = true},
    {.Mode = "telegram", .NameRu = "Международная телеграмма", .NameEn = "International telegram", .Sign = "✉",
     .NoticeRu = "Телеграмма выводится заглавными буквами. Ї, Ђ и др. — простой латиницей.",
     .NoticeEn = "Telegram mode outputs uppercase text. Ї, Ђ etc.: plain Latin.",
     .Letters = telegramLetters, .TelegramCapitals = true},
    {.Mode = "fio", .NameRu = "ФИО", .NameEn = "Full name",
     .NoticeRu = "ФИО по нормам ICAO. Ї, Ђ и др. — по ICAO.",
     .NoticeEn = "Full names by ICAO rules. Ї, Ђ etc.: by ICAO.",
     .Letters = airlineLetters, .OtherLetters = otherLetterColumn::Icao, .IRule = true},
    {.Mode = "custom", .NameRu = "Свой вариант", .NameEn = "Custom variant", .Sign = "✎",
     .NoticeRu = "Свой вариант: меняйте пары справа, например ж=zh. Пересчёт после паузы.",
     .NoticeEn = "Custom variant: edit pairs like ж=zh. Recalculation starts after a pause.",
     .Letters = seoLetters, .OtherLetters = otherLetterColumn::None, .CustomText = true, .YRule = true, .ReverseExtra = modeRules::shortIFromJ},

    contextMode("wikipedia", "Википедия", "Wikipedia",
                 "Википедия: англоязычные статьи о России. Ї, Ђ и др. — простой латиницей.", "Wikipedia: English-language articles about Russia. Ї, Ђ etc.: plain Latin.",
                 smallColumn(englishRows, 0), wikipediaAfter, wikipediaBefore, adjectiveEndingY, modeRules::wikipediaForms),
    contextMode("bgn-pcgn", "BGN/PCGN", "BGN/PCGN",
                 "BGN/PCGN: географические названия в США и Великобритании. Ї, Ђ и др. — по стандарту.", "BGN/PCGN: place names for the US and UK governments. Ї, Ђ etc.: by the standard.",
                 smallColumn(englishRows, 1), bgnAfter, bgnBefore, {}, modeRules::bgnForms, otherLetterColumn::BgnPcgn),
    contextMode("bgn-pcgn-alt", "BGN/PCGN без диакритики", "BGN/PCGN, no diacritics",
                 "BGN/PCGN без ë и точек: для простого набора. Ї, Ђ и др. — простой латиницей.", "BGN/PCGN without ë and dots: for plain typing. Ї, Ђ etc.: plain Latin.",
                 smallColumn(englishRows, 2), bgnAltAfter, {}, {}, modeRules::yeForE),
    contextMode("ala-lc", "ALA-LC (Библиотека Конгресса)", "ALA-LC (Library of Congress)",
                 "ALA-LC: библиотечные каталоги и научные ссылки. Ї, Ђ и др. — по стандарту.", "ALA-LC: library catalogues and academic references. Ї, Ђ etc.: by the standard.",
                 smallColumn(englishRows, 3), {}, {}, {}, modeRules::shortIFromJ, otherLetterColumn::AlaLc),
    contextMode("ala-lc-alt", "ALA-LC без диакритики", "ALA-LC, no diacritics",
                 "ALA-LC без диакритики: каталоги без особых знаков. Ї, Ђ и др. — простой латиницей.", "ALA-LC without diacritics: catalogues in plain letters. Ї, Ђ etc.: plain Latin.",
                 smallColumn(englishRows, 4), {}, {}, {}, modeRules::shortIFromJ),
    contextMode("bs-2979", "BS 2979", "BS 2979",
                 "BS 2979: британские издательства и библиотеки. Ї, Ђ и др. — по стандарту.", "BS 2979: British publishers and libraries. Ї, Ђ etc.: by the standard.",
                 smallColumn(englishRows, 5), {}, {}, adjectiveEndingY, modeRules::shortIFromJ, otherLetterColumn::Bs2979),
    contextMode("bs-2979-alt", "BS 2979 без диакритики", "BS 2979, no diacritics",
                 "BS 2979 без диакритики: британские издания в простых буквах. Ї, Ђ и др. — простой латиницей.", "BS 2979 without diacritics: British publications in plain letters. Ї, Ђ etc.: plain Latin.",
                 smallColumn(englishRows, 6), {}, {}, adjectiveEndingY, modeRules::shortIFromJ),
    contextMode("ungegn-1987", "ООН (UNGEGN 1987)", "UN (UNGEGN 1987)",
                 "ООН: географические названия на картах мира. Ї, Ђ и др. — по стандарту.", "UN: place names on maps of the world. Ї, Ђ etc.: by the standard.",
                 smallColumn(englishRows, 7), ungegnAfter, {}, {}, modeRules::shortIFromJ, otherLetterColumn::Ungegn),
    contextMode("gost-16876", "ГОСТ 16876-71", "GOST 16876-71",
                 "ГОСТ 16876-71: советская документация и библиотеки. Ї, Ђ и др. — простой латиницей.", "GOST 16876-71: Soviet documentation and libraries. Ї, Ђ etc.: plain Latin.",
                 smallColumn(standardRows, 0), {}, {}, {}, modeRules::shortIFromJ),
    contextMode("gost-16876-alt", "ГОСТ 16876-71 без диакритики", "GOST 16876-71, no diacritics",
                 "ГОСТ 16876-71, таблица без диакритики: телеграф и ЭВМ. Ї, Ђ и др. — простой латиницей.", "GOST 16876-71, the table without diacritics: telegraph and computers. Ї, Ђ etc.: plain Latin.",
                 smallColumn(standardRows, 1), {}, {}, {}, modeRules::shortIFromJ),
    contextMode("gost-52290", "ГОСТ Р 52290 (дорожные знаки)", "GOST R 52290 (road signs)",
                 "ГОСТ Р 52290: дорожные знаки и указатели. Ї, Ђ и др. — простой латиницей.", "GOST R 52290: road signs and direction signs. Ї, Ђ etc.: plain Latin.",
                 smallColumn(standardRows, 2), roadSignAfter, roadSignBefore, {}, modeRules::roadSignForms, otherLetterColumn::Plain, modeRules::roadSignPrefers),
    contextMode("gost-52535", "ГОСТ Р 52535 (ID-карты)", "GOST R 52535 (ID cards)",
                 "ГОСТ Р 52535: удостоверения личности и карты. Ї, Ђ и др. — простой латиницей.", "GOST R 52535: identity cards. Ї, Ђ etc.: plain Latin.",
                 smallColumn(standardRows, 3), {}, {}, {}, modeRules::idCardForms),
    contextMode("gost-7034", "ГОСТ Р 7.0.34-2014", "GOST R 7.0.34-2014",
                 "ГОСТ Р 7.0.34: упрощённая транслитерация в библиографии. Ї, Ђ и др. — простой латиницей.", "GOST R 7.0.34: simplified transliteration in bibliographies. Ї, Ђ etc.: plain Latin.",
                 smallColumn(standardRows, 4), {}, {}, {}, modeRules::shortIFromJ),
    contextMode("iso9-1954", "ISO/R 9:1954", "ISO/R 9:1954",
                 "ISO/R 9:1954: старые международные библиографии. Ї, Ђ и др. — простой латиницей.", "ISO/R 9:1954: older international bibliographies. Ї, Ђ etc.: plain Latin.",
                 smallColumn(standardRows, 5), {}, {}, {}, modeRules::shortIFromJ),
    contextMode("iso9-1968", "ISO/R 9:1968", "ISO/R 9:1968",
                 "ISO/R 9:1968: международные библиографии и каталоги. Ї, Ђ и др. — простой латиницей.", "ISO/R 9:1968: international bibliographies and catalogues. Ї, Ђ etc.: plain Latin.",
                 smallColumn(standardRows, 6), {}, {}, {}, modeRules::shortIFromJ),
    contextMode("iso9-1968-alt", "ISO/R 9:1968, вариант", "ISO/R 9:1968, alternative",
                 "ISO/R 9:1968, вариант для английских текстов. Ї, Ђ и др. — простой латиницей.", "ISO/R 9:1968, the variant for English texts. Ї, Ђ etc.: plain Latin.",
                 smallColumn(serviceRows, 0), {}, {}, {}, modeRules::shortIFromJ),
    contextMode("mosmetro", "Московское метро", "Moscow Metro",
                 "Московское метро: схемы и указатели станций. Ї, Ђ и др. — простой латиницей.", "Moscow Metro: maps and station signs. Ї, Ђ etc.: plain Latin.",
                 smallColumn(serviceRows, 1), mosmetroAfter, mosmetroBefore, adjectiveEndingY, modeRules::mosmetroForms),
    contextMode("mvd-310", "МВД 310 (1997)", "MVD 310 (1997)",
                 "МВД 310: загранпаспорта 1997–2010 годов. Ї, Ђ и др. — простой латиницей.", "MVD 310: passports of 1997–2010. Ї, Ђ etc.: plain Latin.",
                 smallColumn(serviceRows, 2), {}, mvd310Before, {}, modeRules::mvd310Forms),
    contextMode("mvd-310-fr", "МВД 310, по-французски", "MVD 310, French",
                 "МВД 310, французский вариант: документы для франкоязычных стран. Ї, Ђ и др. — простой латиницей.", "MVD 310, French form: documents for French-speaking countries. Ї, Ђ etc.: plain Latin.",
                 smallColumn(serviceRows, 3), mvd310frAfter, mvd310frBefore, mvd310frEnding, modeRules::mvd310frForms),
    contextMode("mvd-782", "МВД 782", "MVD 782",
                 "МВД 782: загранпаспорта 2000-х годов. Ї, Ђ и др. — простой латиницей.", "MVD 782: passports of the 2000s. Ї, Ђ etc.: plain Latin.",
                 smallColumn(serviceRows, 4), roadSignAfter, mvd782Before, {}, modeRules::mvd782Forms, otherLetterColumn::Plain, modeRules::roadSignPrefers),
    contextMode("yandex-maps", "Яндекс Карты", "Yandex Maps",
                 "Яндекс Карты: названия улиц и мест на карте. Ї, Ђ и др. — простой латиницей.", "Yandex Maps: street and place names on the map. Ї, Ђ etc.: plain Latin.",
                 smallColumn(serviceRows, 5), yandexMapsAfter, yandexMapsBefore, yandexMapsEnding, modeRules::yeForE),
    contextMode("yandex-money", "Яндекс Деньги", "Yandex Money",
                 "Яндекс Деньги: имена на банковских картах. Ї, Ђ и др. — простой латиницей.", "Yandex Money: names on bank cards. Ї, Ђ etc.: plain Latin.",
                 smallColumn(serviceRows, 6), {}, {}, {}, modeRules::shortIFromJ),

    // Text typed with no scheme in mind: read by words in every common spelling, and
    // otherwise converted as SEO does.
    {.Mode = "informal", .NameRu = "Неформальная латиница", .NameEn = "Informal Latin",
     .NoticeRu = "Неформальная латиница: в эту сторону как SEO; по словам читаются все обычные написания.",
     .NoticeEn = "Informal Latin: this way it converts as SEO; by words it reads every common spelling.",
     .Letters = seoLetters, .YRule = true, .ReverseExtra = modeRules::shortIFromJ,
     .WordSpellings = modeRules::informalSpellings, .FallbackSpellings = modeRules::chatSpellings,
     .Informal = true,
     .WordsNoticeRu = "Неформальная латиница: ya/ja/ia, zh, kh/h/x, ts/c/tz, sch, ' или ничего для ь и ъ — словарь выбирает слово.",
     .WordsNoticeEn = "Informal Latin: ya/ja/ia, zh, kh/h/x, ts/c/tz, sch, ' or nothing for ь and ъ; the dictionary picks the word."},
};

constexpr size_t modeCount = std::size(modeTable);

// A key that names no mode: SEO's letters, and none of the rules.
inline constexpr modeRecord unlistedMode{.Mode = "", .Letters = seoLetters};

// The keys behind the entries of the mode list, in entry order.
inline constexpr std::array<std::string_view, modeCount> modeValues = [] {
    std::array<std::string_view, modeCount> keys{};
    for (size_t i = 0; i < modeCount; ++i) keys[i] = modeTable[i].Mode;
    return keys;
}();

// The row of a key, compared whole and byte for byte; null for a key of no mode.
const modeRecord* findMode(std::string_view mode);
// The same, with unlistedMode for a key of no mode.
const modeRecord& modeFor(std::string_view mode);
// The row's place in modeTable, or modeCount for unlistedMode.
size_t modeIndex(const modeRecord& m);

// The rows with context tables, a run of modeTable after the nine.
using contextScheme = modeRecord;
std::span<const modeRecord> contextSchemes();
// Null when the mode key names none of them.
const modeRecord* findContextScheme(std::string_view mode);
