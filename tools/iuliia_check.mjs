// Cross-checks the schemes with context tables against the iuliia package, used only as an
// oracle: both sides convert the same texts, in NFC, and every word must agree unless one of
// the known differences below explains it.
// Usage: node tools/iuliia_check.mjs <bukvaritsa-cli> <iuliia folder> <text file>...
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const [cli, iuliiaDir, ...files] = process.argv.slice(2);
const iuliia = createRequire(path.resolve(iuliiaDir, "package.json"))("iuliia");

const modes = [
    "wikipedia", "bgn-pcgn", "bgn-pcgn-alt", "ala-lc", "ala-lc-alt", "bs-2979", "bs-2979-alt",
    "ungegn-1987", "gost-16876", "gost-16876-alt", "gost-52290", "gost-52535", "gost-7034",
    "iso9-1954", "iso9-1968", "iso9-1968-alt", "mosmetro", "mvd-310", "mvd-310-fr", "mvd-782",
    "yandex-maps", "yandex-money",
];
const schemaName = (mode) => mode.toUpperCase().replace(/-/g, "_").replace(/^ISO9/, "ISO_9");

// Each known difference: the modes it concerns, why, and how it turns one side into the
// other (`ours` on this program's word, `theirs` on the package's, or `source`: the package's
// word is then its result for the source word so changed). A word agrees when the
// differences of its mode, applied together, make the two equal.
const known = [
    {
        modes: ["bgn-pcgn", "ala-lc", "bs-2979", "ungegn-1987", "gost-16876"],
        why: "ё: the standard has the Latin ë (U+00EB), the package writes the Cyrillic ё",
        theirs: (w) => w.replace(/ё/g, "ë").replace(/Ё/g, "Ë"),
    },
    {
        modes: ["bgn-pcgn-alt"],
        why: "ё without the diaeresis is e (ye where е is ye); the package writes the Cyrillic ё",
        theirs: (w) => w.replace(/ё/g, "e").replace(/Ё/g, "E"),
    },
    {
        modes: ["wikipedia"],
        why: "е after е, ё or ы: the scheme writes ye after every vowel, the package not after these three",
        ours: (w) => w.replace(/(?<=e|yo|y)ye/g, "e"),
    },
    {
        modes: ["iso9-1954"],
        why: "ъ: the standard's double prime ʺ (U+02BA), beside its prime ʹ for ь; the package writes an ASCII quotation mark",
        theirs: (w) => w.replace(/"/g, "ʺ"),
    },
    {
        modes: ["iso9-1968-alt"],
        why: "и: i, as in every form of ISO/R 9 for Russian; the package writes y",
        ours: (w) => w.replace(/i/g, "y").replace(/I/g, "Y"),
    },
    {
        modes: ["mvd-310-fr"],
        why: "кс at the start of a capitalised word: this program gives x the capital (Ксения: Xeniia), the package loses it (xeniia)",
        theirs: (w) => w.replace(/^x/, "X"),
    },
    {
        modes: ["mvd-310-fr"],
        why: "г before the ending -ин: French needs the u of gu there too (нитрагин: nitraguine), the package drops it (nitragine)",
        theirs: (w) => w.replace(/g(?=ine(?![A-Za-z]))/g, "gu").replace(/G(?=INE(?![A-Za-z]))/g, "GU"),
    },
    {
        modes: ["yandex-maps"],
        why: "ь before а, е, и, о, у, э: Yandex's rules write y (Ильин: Ilyin), the package drops it (Ilin); compared as ы, which it writes y",
        source: (w) => w.replace(/ь(?=[аеиоуэ])/giu, (sign) => (sign === "ь" ? "ы" : "Ы")),
    },
];
const capitalsWhy =
    "a capital next to a capital: this program writes the whole value in capitals (ЮЛИЯ: YULIYA), the package only its first letter (YuLIYa)";

// The differences that explain a word, or null.
function explain(mode, schema, src, ours, theirs) {
    const reasons = [];
    for (const d of known) {
        if (!d.modes.includes(mode)) continue;
        const a = d.ours ? d.ours(ours) : ours;
        let b = d.theirs ? d.theirs(theirs) : theirs;
        if (d.source) b = iuliia.translate(d.source(src), schema).normalize("NFC");
        if (a !== ours || b !== theirs) reasons.push(d.why);
        ours = a;
        theirs = b;
    }
    if (ours === theirs) return reasons;
    if (/\p{Lu}\p{Lu}/u.test(src) && ours.toUpperCase() === theirs.toUpperCase()) return [...reasons, capitalsWhy];
    return null;
}

let failures = 0;
const used = new Map();
for (const file of files) {
    const text = readFileSync(file, "utf8");
    const srcWords = text.split(/\s+/).filter(Boolean);
    for (const mode of modes) {
        const schema = iuliia[schemaName(mode)];
        if (!schema) {
            console.error(`iuliia has no schema for ${mode}`);
            failures++;
            continue;
        }
        const ours = execFileSync(cli, ["--mode", mode], { input: text }).toString("utf8").normalize("NFC");
        const theirs = iuliia.translate(text, schema).normalize("NFC");
        const a = ours.split(/\s+/).filter(Boolean);
        const b = theirs.split(/\s+/).filter(Boolean);
        if (a.length !== b.length || a.length !== srcWords.length) {
            console.error(`${mode} ${file}: word counts differ (${srcWords.length}, ${a.length}, ${b.length})`);
            failures++;
            continue;
        }
        for (let k = 0; k < a.length; k++) {
            if (a[k] === b[k]) continue;
            const reasons = explain(mode, schema, srcWords[k], a[k], b[k]);
            if (reasons) {
                for (const why of reasons) used.set(why, (used.get(why) || 0) + 1);
                continue;
            }
            console.error(`${mode}: ${srcWords[k]} -> ours ${a[k]}, iuliia ${b[k]}`);
            failures++;
        }
    }
}
for (const [why, count] of used) console.log(`known difference (${count} words): ${why}`);
if (failures) {
    console.error(`${failures} unexplained differences from iuliia`);
    process.exit(1);
}
console.log(`all ${modes.length} schemes agree with iuliia but for the known differences`);
