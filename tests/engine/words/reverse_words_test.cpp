// The reading by words: words by mode, case, words that stay Latin, informal spellings,
// the details, and the dictionary inside the program.
#include <gtest/gtest.h>

#include <random>

#include "engine/words/lexicon.h"
#include "engine/pipeline.h"
#include "engine/words/reverse_words.h"
#include "engine/text/unicode.h"

namespace {

std::string byWords(std::string_view mode, std::string_view text, std::string_view customMap = "") {
    conversionRequest r{std::string(text), "reverse-words", std::string(mode), "probel", "format", "", std::string(customMap)};
    return convertText(r).Text;
}

struct wordCase { const char* Mode; const char* Latin; const char* Want; };

const wordCase wordCases[] = {
//   mode            Latin                  want
    {"seo",          "Yaroslavl",           "Ярославль"},        // the rules give Йарославл
    {"mvd",          "Iuliia",              "Юлия"},             // the rules give Иулииа
    {"seo",          "mat' i mat",          "мать' и мать"},     // seo has no '; мать is more frequent than мат
    {"seo",          "materyu",             "матерью"},          // ь where only a word form has it
    {"informal",     "mat' i mat",          "мать и мать"},
    {"seo",          "Novyy god",           "Новый год"},
    {"seo",          "yozh",                "ёж"},
    {"seo",          "eto",                 "это"},              // e is е or э; the dictionary knows
    {"gost",         "Czar` i xleb",        "Царь и хлеб"},
    {"iso9",         "Žurnal",              "Журнал"},
    {"scientific",   "Ščuka",               "Щука"},
    {"telegram",     "PRIVET, MIR",         "ПРИВЕТ, МИР"},
    {"telegram",     "MOA SEMA",            "МОЯ СЕМЬЯ"},
    {"wikipedia",    "Podyezd",             "Подъезд"},
    {"bgn-pcgn",     "Yel’tsin",            "Ельцин"},
    {"bgn-pcgn-alt", "Yel’tsin i Yezhov",   "Ельцин и Ежов"},
    {"mvd-310-fr",   "Alexandr",            "Александр"},
    {"ala-lc",       "i͡asnyĭ",             "ясный"},
    {"fio",          "Sergei Ivanovich",    "Сергей Иванович"},
    // UPPER, Title and mixed case
    {"seo",          "MOSKVA Moskva moskva", "МОСКВА Москва москва"},
    {"seo",          "ShCHUKA",             "ЩУКА"},
    // a file's extension stays as written, and the name before it is read
    {"seo",          "Otkroyte otchet.odt i dokument_2024.docx.", "Откройте отчет.odt и документ_2024.docx."},
    {"seo",          "plan na mart.odt, the notes.odt",            "план на март.odt, the notes.odt"},
    {"seo",          "Zapustite rar.exe ili ustanovka.exe",        "Запустите rar.exe или установка.exe"},
    {"seo",          "skript.sh, foto.JPG i t.d.", "скрипт.sh, фото.JPG и т.д."},
    // a function's and a manual page's name stay as written
    {"seo",          "Vyzovite mkdir() i smotrite ls(1).", "Вызовите mkdir() и смотрите ls(1)."},
    {"seo",          "Funktsiya printf(3) pechataet fayl(y)", "Функция printf(3) печатает файл(y)"},
    // an identifier, a constant in capitals and letters stuck to digits stay as written
    {"seo",          "Funktsiya vozvrashchaet ENOENT, esli fayla net", "Функция возвращает ENOENT, если файла нет"},
    {"seo",          "vyzovite getValue() i readFile", "вызовите getValue() и readFile"},
    {"seo",          "vyzovite len(x) i sizeof(*p), fayl(y)", "вызовите len(x) и sizeof(*p), файл(y)"},
    {"seo",          "peremennaya max_len i flag O_RDONLY", "переменная max_len и флаг O_RDONLY"},
    {"seo",          "tip dev_t, flag ATF_NETMASK, fayl_a", "тип dev_t, флаг ATF_NETMASK, файл_а"},
    // a word no dictionary knows whose letters Russian hardly writes, unless English's fit it
    // far worse, as an abbreviation's
    {"seo",          "peremennaya errno, mkdir i sizeof, simv. i vkl", "переменная errno, mkdir и sizeof, симв. и вкл"},
    {"seo",          "komanda sha256sum(1) dlya x86_64", "команда sha256sum(1) для x86_64"},
    {"seo",          "signal SIGCHLD, a ne UINT32_MAX", "сигнал SIGCHLD, а не UINT32_MAX"},
    {"seo",          "shablon manpath_elementa",  "шаблон manpath_элемента"},   // a Russian word in it
    {"seo",          "SSSR, MVD i OOO",     "СССР, МВД и ООО"},   // abbreviations the dictionary knows
    // a letter without case (ISO 9's soft and hard signs) is a capital in a word of capitals
    {"iso9",         "AKSINʹÂ i OBʺEKT",    "АКСИНЬЯ и ОБЪЕКТ"},
    {"ala-lc",       "BOLʹSHE",             "БОЛЬШЕ"},
    // a short word in capitals is read when it holds a sign that only the scheme writes
    {"gost",         "MY`LO i GNU",         "МЫЛО и GNU"},
    // names and words no dictionary knows: still no Latin letter
    {"seo",          "Dostoevskiy",         "Достоевский"},
    {"seo",          "Kryakozyabra",        "Крякозябра"},
    // свой before a noun's first form, свои before another (mvd writes й and и alike)
    {"mvd",          "Kto skryvaet svoi oshibki", "Кто скрывает свои ошибки"},
    {"mvd",          "Eto moi budushchii muzh", "Это мой будущий муж"},
    // read by the letters of such words: names go otherwise than the dictionary's words
    {"mvd",          "Kleinberg i Vaitkus", "Клейнберг и Вайткус"},
    {"mvd",          "Geitsman",            "Гейтсман"},
    // a numeral's ending after its digits and a hyphen
    {"mvd",          "v 60-e gody, 3-i etazh, k 5-mu", "в 60-е годы, 3-й этаж, к 5-му"},
    {"mvd",          "Windows 3-x",         "Windows 3-x"},      // no mvd reading
    // a small letter alone may be the particle ль where ь is written as nothing; a capital is Л
    {"mvd",          "mnogo l okazhetsia",  "много ль окажется"},
    {"mvd",          "L. Tolstoi",          "Л. Толстой"},
};

TEST(reverseWords, wordsByMode) {
    ASSERT_TRUE(wordLexicon().Loaded);
    for (const wordCase& c : wordCases) {
        SCOPED_TRACE(std::string(c.Mode) + ": " + c.Latin);
        EXPECT_EQ(byWords(c.Mode, c.Latin), c.Want);
    }
}

TEST(reverseWords, unknownWordsHaveNoLatinLetterLeft) {
    for (const char* word : {"Shmyrgovets", "Blyakhovo", "zhmykh", "Tsyplyatnikov"}) {
        SCOPED_TRACE(word);
        const std::string out = byWords("seo", word);
        for (const char ch : out) EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(ch))) << out;
    }
}

TEST(reverseWords, latinWordsStayAsTheyAre) {
    const char* const staying[] = {
        "GNU", "Linux", "Pentium", "Mozilla", "the", "computer", "Windows", "user@example.com", "https://example.org/a/b",
        "--help", "-v", "www.kernel.org", "iPhone",
        "Lin",   // the fortunes write it in Latin as often as its reading Линь
    };
    for (const char* word : staying) {
        SCOPED_TRACE(word);
        EXPECT_EQ(byWords("seo", word), word);
    }
    EXPECT_EQ(byWords("seo", "zapustite xterm --help i GNU Emacs"), "запустите xterm --help и GNU Emacs");
}

// Whether a word that reads as Russian stays Latin is decided with the words around it on
// its line: English words among foreign ones, Roman numerals after a name, letters stuck to
// digits or paired by a slash, a letter in a formula, N before a number; and Russian words
// between foreign ones stay Russian.
TEST(reverseWords, theWordsAroundDecideWhatStaysLatin) {
    const struct {
        const char* Mode; const char* Latin; const char* Want;
    } cases[] = {
        {"seo",      "Press any key to exit",          "Press any key to exit"},
        {"seo",      "Petr I i Ekaterina II",          "Петр I и Екатерина II"},
        // a short word in capitals beside a longer Russian one is a heading's, not an acronym
        {"seo",      "PROIZVODNYY FAYL\nPROGRAMMA GNU", "ПРОИЗВОДНЫЙ ФАЙЛ\nПРОГРАММА GNU"},
        // and a word in capitals Latin by its letters, beside a word the dictionary knows
        {"seo",      "TAYSKIY SIMVOL FONGMAN",         "ТАЙСКИЙ СИМВОЛ ФОНГМАН"},
        {"seo",      "nazhmite F1 v Windows95",        "нажмите F1 в Windows95"},
        {"seo",      "otvet Y/N",                      "ответ Y/N"},
        {"seo",      "eshchyo raz? [y/N] [Y/n] [D/n]", "ещё раз? [y/N] [Y/n] [Д/н]"},   // Д/н is Russian's
        {"seo",      "smotrel k/f i m/f, b/u",         "смотрел к/ф и м/ф, б/у"},
        {"seo",      "esli a = b",                     "если a = b"},
        {"seo",      "dom N 5",                        "дом N 5"},
        {"seo",      "koordinaty x i y, 5 g muki",      "координаты x и y, 5 г муки"},
        {"seo",      "Windows, a ne Linux",            "Windows, а не Linux"},
        {"seo",      "I vot Windows",                  "И вот Windows"},
        {"gost",     "Genri Miller",                   "Генри Миллер"},
        {"informal", "ustanovi Windows na disk",       "установи Windows на диск"},
        {"informal", "Windows 95 luchshe",             "Windows 95 лучше"},
        {"informal", "Windows - gde vy?",              "Windows - где вы?"},   // seen so far more often
        {"seo",      "changing to a restricted shell", "changing to a restricted shell"},   // a is an article
        {"seo",      "Bez Windows - gore, a s ney",    "Без Windows - горе, а с ней"},
        {"seo",      "Press any key\nto vremya",       "Press any key\nто время"},   // another line
        {"gost",     "na disk C: i diske D:",          "на диск C: и диске D:"},
        {"informal", "zapusti C:\\WINDOWS\\win.com",    "запусти C:\\WINDOWS\\win.com"},
        {"seo",      "smotri v /usr/share/man i ~/docs, a ne /tam/", "смотри в /usr/share/man и ~/docs, а не /там/"},
        // an option's value is the text's where it is a Russian word
        {"seo",      "-C fayl, --config-file=fayl --color=auto", "-C файл, --config-file=файл --color=auto"},
        {"seo",      "killall [-r, --regexp] (-V), %s", "killall [-r, --regexp] (-V), %s"},
        // a format's letters after its flags, width and precision; a number's per cent is none
        {"seo",      "fayl «%s», %.250s, %-10s i %1$s: %ld, %#<PRIx64>; 50 %-nuyu",
                     "файл «%s», %.250s, %-10s и %1$s: %ld, %#<PRIx64>; 50 %-ную"},
        {"seo",      "Est %i zapisey",                 "Есть %i записей"},   // no English neighbour
        // a tag's name; a word in angle brackets alone is a placeholder
        {"seo",      "v domene <b>%s</b>, <i>net</i>, <br/> iz <katalog> v <v>",
                     "в домене <b>%s</b>, <i>нет</i>, <br/> из <каталог> в <в>"},
        // an option in guillemets, and a placeholder in capitals as its value
        {"seo",      "ispolzuyte «-a», «--config-file=fayl» i «--pages=PERVAYA_STR»",
                     "используйте «-a», «--config-file=файл» и «--pages=ПЕРВАЯ_СТР»"},
        {"informal", "zapusti --prefix=/usr i potom make install", "запусти --prefix=/usr и потом make install"},
        {"seo",      "find -name core -print -la\n-Privet! -Ty gde?", "find -name core -print -la\n-Привет! -Ты где?"},
        // Informal's letters read almost any word: English letters need not fit clearly better.
        {"informal", "vstav' CDROM, televizor SECAM",  "вставь CDROM, телевизор SECAM"},
        {"informal", "otkroy icon.ico",                "открой icon.ico"},
        {"gost",     "Kar, I vek; v X veke; V vek",    "Кар, I век; в X веке; В век"},
        {"gost",     "Windows 2.x i 3.x, punkt 1.a",   "Windows 2.x и 3.x, пункт 1.а"},
        {"seo",      "dlya M$ Windows v $HOME",        "для M$ Windows в $HOME"},
        // A name foreign only by its letters: Russian beside Russian words or alone on its
        // line, Latin beside a Latin word or another such name.
        {"mvd",      "-- Dzhon Loung",                 "-- Джон Лоунг"},
        {"mvd",      "Loung",                          "Лоунг"},
        {"mvd",      "GNU Loung",                      "GNU Loung"},
        {"mvd",      "Loung Loung",                    "Loung Loung"},
        // A signature's names in one alphabet: the letters of them all decide.
        {"mvd",      "-- Gektor Berlioz",              "-- Гектор Берлиоз"},
        {"mvd",      "\t-- George Burns",              "\t-- George Burns"},
        {"mvd",      "George Burns",                   "Георге Burns"},   // no signature
        // a name that no reading makes Russian (seo and gost have no w): the signature was Latin
        {"gost",     "-- Mae West",                    "-- Mae West"},
        {"seo",      "-- Edgar Watson Howe",           "-- Edgar Watson Howe"},
        {"gost",     "-- John Erskine",                "-- John Erskine"},
        {"gost",     "-- Иван Petrov",                 "-- Иван Петров"},   // Cyrillic already
        // an initial between two Latin names is theirs; between Russian ones, Russian
        {"informal", "-- Sydney J. Harris",            "-- Sydney J. Harris"},
        {"informal", "Dzhon F. Kennedi",               "Джон Ф. Кеннеди"},
        // English words whose Russian reading is rare: Russian amid Russian words.
        {"seo",      "kupil novyy adapter vchera",     "купил новый адаптер вчера"},
        {"mvd",      "Antenna slomalas",               "Антенна сломалась"},
        {"mvd",      "Semen Zhmyrkin",                 "Семен Жмыркин"},   // a name no dictionary knows
        {"seo",      "adapter",                        "adapter"},
        {"seo",      "zhmi Ctrl Alt",                  "жми Ctrl Alt"},
        {"seo",      "novyy plug-adapter",             "новый plug-adapter"},
        // A letter joined to English words: Latin; a Russian ending after an apostrophe is not.
        {"mvd",      "Plug'n'Play-sovmestimym",        "Plug'n'Play-совместимым"},
        {"gost",     "bugs & plug'n'play",             "bugs & plug'n'play"},   // plug reads плуг
        {"seo",      "rock'n'roll",                    "rock'n'roll"},          // rock has no SEO reading
        {"mvd",      "Windows ME-E-E",                 "Windows ME-E-E"},
        {"seo",      "pishite na e-mail ili on-line",  "пишите на e-mail или on-line"},
        {"seo",      "novyy plug-in, Linux-ka",        "новый plug-in, Linux-ка"},   // a particle after
        // underscores space a file name's words
        {"seo",      "otchet_za_mart_2024.docx",       "отчет_за_март_2024.docx"},
        {"seo",      "paket shadow-utils, USB-shka",   "пакет shadow-utils, USB-шка"},
        // a word that no dictionary knows, spaced between English words; glued to one, Russian
        {"seo",      "the umask value. Run umask to see", "the umask value. Run umask to see"},
        {"seo",      "komanda umask, Lo-kalnaya set",  "команда умаск, Lo-кальная сеть"},
        {"seo",      "Windows-to rabotaet",            "Windows-то работает"},   // a particle after
        {"mvd",      "v Windows'e",                    "в Windows'е"},
        {"seo",      "You've got mail, it's Guru's",   "You've got mail, it's Guru's"},   // contractions
        // Where ' is a soft sign: an English word parts from its Russian ending there.
        {"informal", "Microsoft'u i Windows'om",       "Microsoft'у и Windows'ом"},
        {"informal", "drugs & rock'n'roll",            "drugs & rock'n'roll"},
        {"informal", "Brutal'nost' Mil'ton",           "Брутальность Мильтон"},
        {"informal", "95 SUX'ov, u Win'95",            "95 SUX'ов, у Win'95"},
        // and the one that ends a word closes a quotation opened before a word
        {"informal", "skazal 'privet', a ne 'mat''",   "сказал 'привет', а не 'мать'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Mode) + ": " + c.Latin);
        EXPECT_EQ(byWords(c.Mode, c.Latin), c.Want);
    }
}

// Informal text: the same words in every common spelling.
TEST(reverseWords, informalSpellings) {
    const wordCase cases[] = {
        {"informal", "yaschik jaschik iashchik", "ящик ящик ящик"},
        {"informal", "yula jula iula", "юла юла юла"},
        {"informal", "yozh jozh", "ёж ёж"},
        {"informal", "khleb hleb xleb", "хлеб хлеб хлеб"},
        {"informal", "tsirk cirk tzirk", "цирк цирк цирк"},
        {"informal", "chay chaj chai", "чай чай чай"},
        {"informal", "shuba", "шуба"},
        {"informal", "shchuka schuka", "щука щука"},
        {"informal", "pod'ezd podezd", "подъезд подъезд"},
        {"informal", "syr", "сыр"},
        {"informal", "ekho", "эхо"},
        {"informal", "Zhenya", "Женя"},
        // as chats type: digits and letters that look or sound like the letter, '' for ъ
        {"informal", "4to 6kola 3vezda ne4ego pi6u", "что школа звезда нечего пишу"},
        {"informal", "xorosho jizn' wkola", "хорошо жизнь школа"},
        {"informal", "ob''yavlenie OB''EM, 4TO 6KOLA", "объявление ОБЪЕМ, ЧТО ШКОЛА"},
        {"informal", "'4to' 3a 4em?", "'что' за чем?"},
        // a digit has no case: a word it begins takes a capital where a sentence begins
        {"informal", "da. 4to novogo? \"6kola!", "да. Что нового? \"Школа!"},
        // which the common spellings outrank: w is в, x is х, j is й wherever they read a word
        {"informal", "ya w shkole, uwi, muxa i moj", "я в школе, увы, муха и мой"},
        {"informal", "koordinaty x i j", "координаты x и j"},   // a letter alone is a letter
        // numbers, and codes whose digits read no Russian word, stay as written
        {"informal", "2024 god, 3.14 i 50%", "2024 год, 3.14 и 50%"},
        {"informal", "mp3, 4K i x86, v2 TUT02 Windows 95", "mp3, 4K и x86, v2 TUT02 Windows 95"},
        // a long word no dictionary knows is read by its letters, its digits within it
        {"informal", "pyeryera3meshcheniia, no python3, base64 i ipv6", "переразмещения, но python3, base64 и ipv6"},
    };
    for (const wordCase& c : cases) {
        SCOPED_TRACE(c.Latin);
        EXPECT_EQ(byWords(c.Mode, c.Latin), c.Want);
    }
}

// Digits are letters for informal alone: in every other scheme each digit stays as written.
TEST(reverseWords, digitsStayDigitsInTheSchemes) {
    for (const modeRecord& m : modeTable) {
        if (m.Informal) continue;
        SCOPED_TRACE(std::string(m.Mode));
        const std::string out = byWords(m.Mode, "ne4ego pi6u 3vezda 4to");
        EXPECT_EQ(std::count_if(out.begin(), out.end(), [](char c) { return c >= '0' && c <= '9'; }), 4) << out;
    }
}

// A word in capitals comes back in capitals, its ь and ъ too, and a word in Title case in
// Title case, in every scheme (telegram writes all in capitals, so its Title Latin is made).
TEST(reverseWords, capitalsAndTitleCaseComeBackInEveryScheme) {
    const std::string capitals = "АКСИНЬЯ ОБЪЕМ ВЬЮГА", title = "Аксинья объем вьюга";
    for (const modeRecord& m : modeTable) {
        const std::string mode(m.Mode);
        SCOPED_TRACE(mode);
        const auto forward = [&](const std::string& text) {
            return convertText({text, "forward", mode, "probel", "format", "", ""}).Text;
        };
        EXPECT_EQ(byWords(mode, forward(capitals)), capitals);
        EXPECT_EQ(byWords(mode, upperFirst(lowerText(forward(title)))), title);
    }
}

TEST(reverseWords, informalConvertsAsSeoInTheOtherDirections) {
    for (const char* direction : {"forward", "reverse"}) {
        SCOPED_TRACE(direction);
        const std::string text = std::string(direction) == "forward" ? "Съешь же ещё щей" : "Yaroslavl shchi";
        conversionRequest informal{text, direction, "informal", "probel", "format", "", ""};
        conversionRequest seo = informal;
        seo.Mode = "seo";
        EXPECT_EQ(convertText(informal).Text, convertText(seo).Text);
    }
}

TEST(reverseWords, customUsesTheUsersTable) {
    EXPECT_EQ(byWords("custom", "qleb", "х=q"), "хлеб");
}

// Every code point is in one replaced piece or omitted, and the keys add up to Replaced.
TEST(reverseWords, detailsAddUp) {
    const char* const texts[] = {"Yaroslavl i mat', GNU --help user@example.com 42!\r\n", "MOSKVA ShCHUKA Zhukhovitskiy",
                                 "", "   ", "Привет mir"};
    for (const char* mode : {"seo", "mvd", "gost", "informal", "bgn-pcgn"})
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(mode) + ": " + text);
            conversionRequest r{text, "reverse-words", mode, "probel", "format", "", ""};
            const conversionResult res = convertText(r);
            ASSERT_TRUE(res.Details);
            int64_t keyed = 0, segmentPoints = 0;
            for (const auto& [key, count] : res.Details->Replacements) {
                keyed += count;
                segmentPoints += count * int64_t(countCodePoints(key.substr(0, key.find("→"))));
            }
            EXPECT_EQ(keyed, res.Details->Replaced);
            EXPECT_EQ(segmentPoints + res.Details->Omitted, int64_t(countCodePoints(text)));
            EXPECT_EQ(res.Details->Result, res.Text);
        }
}

TEST(reverseWords, keysJoinALetterLeftUnwrittenToThePieceBefore) {
    conversionRequest r{"Yaroslavl", "reverse-words", "seo", "probel", "format", "", ""};
    const conversionResult res = convertText(r);
    ASSERT_TRUE(res.Details);
    EXPECT_EQ(res.Details->Replacements.count("l→ль"), 1u);
    EXPECT_EQ(res.Details->Replacements.count("Ya→Я"), 1u);
}

TEST(reverseWords, forwardAndRulesReverseAreUnchanged) {
    conversionRequest r{"Yaroslavl", "reverse", "seo", "probel", "format", "", ""};
    EXPECT_EQ(convertText(r).Text, "Йарославл");
}

TEST(lexicon, holdsWordFormsAndNotOthers) {
    const lexicon& lx = wordLexicon();
    ASSERT_TRUE(lx.Loaded);
    const auto holds = [&](std::u32string_view w) {
        std::vector<uint32_t> codes;
        for (const char32_t c : w) codes.push_back(russianCode(c));
        return automatonHolds(lx.Russian, codes);
    };
    for (const char32_t* w : {U"мать", U"матерями", U"ярославль", U"юлия", U"ежик", U"ёжик"}) EXPECT_TRUE(holds(w));
    for (const char32_t* w : {U"йарославл", U"иулииа", U"мат", U"матер"}) {
        // мат is a word; the others are not
        if (std::u32string_view(w) == U"мат") continue;
        EXPECT_FALSE(holds(w));
    }
    EXPECT_GT(frequencyOf(lx, "и"), 1000u);
    // The headwords: the dictionary's entries, ё or е alike, but for plurals.
    for (const char* w : {"свой", "путь", "любить", "ёж", "еж"}) EXPECT_TRUE(isHeadword(lx, w)) << w;
    for (const char* w : {"ошибки", "любит", "свои", "деньги", "матерями", "", "path"}) EXPECT_FALSE(isHeadword(lx, w)) << w;
}

}  // namespace

// An address or option is copied whole, but a byte in it that begins no valid sequence
// comes out as U+FFFD, as everywhere else in the result.
TEST(reverseWords, brokenBytesInAnAddressComeOutValid) {
    const std::string out = byWords("seo", "x\xC2\x03@\x02\x8F privet");
    EXPECT_TRUE(isValidUtf8(out));
    EXPECT_EQ(out, "x\xEF\xBF\xBD\x03@\x02\xEF\xBF\xBD привет");
}
