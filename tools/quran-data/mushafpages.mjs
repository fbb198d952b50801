// Writes the Madinah Mushaf page of every ayah (Hafs reading) from the npm package quran-meta
// as a tab-separated table for the installation builder and checker:
//   node mushafpages.mjs <inputs folder with node_modules> <output file>
// The package is an ES module, so its table is read here rather than from C++.
import { createRequire } from "node:module";
import { readFileSync, renameSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const [inputsDir, output] = process.argv.slice(2);
if (!inputsDir || !output) {
    console.error("usage: node mushafpages.mjs <inputs folder> <output file>");
    process.exit(2);
}

let hafs;
try {
    // The Hafs entry point is exported for import only, so it is found through the package's
    // own export map.
    const require = createRequire(join(resolve(inputsDir), "package.json"));
    const manifest = require.resolve("quran-meta/package.json");
    const entry = JSON.parse(readFileSync(manifest, "utf8")).exports["./hafs"].import;
    hafs = await import(pathToFileURL(join(dirname(manifest), entry)).href);
} catch (error) {
    console.error(`mushafpages: cannot load quran-meta from ${inputsDir}/node_modules ` +
                  `(${error.message}); run scripts/deps.sh`);
    process.exit(1);
}

const lines = ["sora\taya\tpage"];
for (let sora = 1; sora <= 114; ++sora) {
    const count = hafs.getAyahCountInSurah(sora);
    for (let aya = 1; aya <= count; ++aya)
        lines.push(`${sora}\t${aya}\t${hafs.findPage(sora, aya)}`);
}
// Written whole and then renamed, so a failed run never leaves half a table behind.
const partial = `${output}.partial`;
writeFileSync(partial, lines.join("\n") + "\n");
renameSync(partial, output);
