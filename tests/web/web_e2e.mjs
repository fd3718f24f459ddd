// End-to-end check of the web build in headless Chromium: the page's canvas,
// read back pixel for pixel, equals the headless program's frame for the same
// input; a draft saved in the page is still there after a reload; an idle
// page uses almost no processor time; a WIF file imported in the page
// becomes the draft the program's --convert makes of it, or is refused with
// the reader's reason; the page's print job is a PDF document with the pages,
// text and images of the native program's PDF printer, and its draft sheet
// the one --sheet makes; leaving the program
// ends the page's program and a button starts it again.
//
// Usage: node web_e2e.mjs NATIVE_TAVELIN SITE_FOLDER CHROMIUM WORK_FOLDER
// (tests/web/web_e2e.sh sets it up and runs it).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const [tavelin, site, chromium, work] = process.argv.slice(2);
const WIDTH = 640, HEIGHT = 480;
// The idle page may use at most this share of one core.
const IDLE_CPU_LIMIT = 0.02;
const IDLE_SECONDS = 5;
const SETTLE_MS = 10000;
const here = path.dirname(new URL(import.meta.url).pathname);

let passed = 0, failed = 0;
function check(name, ok, detail = "") {
  if (ok) { passed++; console.log(`ok: ${name}`); }
  else { failed++; console.log(`FAILED: ${name}${detail ? ": " + detail : ""}`); }
}

// ---- The headless program's frames ---------------------------------------

// Decodes the headless program's 8-bit palette PNG into RGBA bytes.
function decodePalettePng(file) {
  const data = fs.readFileSync(file);
  let offset = 8, width = 0, height = 0, palette = null;
  const compressed = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const type = data.toString("latin1", offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0) throw new Error(`${file}: not an 8-bit palette PNG`);
    } else if (type === "PLTE") palette = body;
    else if (type === "IDAT") compressed.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const rgba = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(width);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (width + 1)];
    const line = Buffer.from(raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1)));
    for (let x = 0; x < width; x++) {
      const left = x > 0 ? line[x - 1] : 0, up = previous[x], upLeft = x > 0 ? previous[x - 1] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[x] = (line[x] + add) & 255;
      const index = line[x];
      rgba.set([palette[3 * index], palette[3 * index + 1], palette[3 * index + 2], 255], 4 * (y * width + x));
    }
    previous = line;
  }
  return { width, height, rgba };
}

// Runs the headless program in `folder` with `script` and the further
// command line `options`; it ends when the script runs out (status 3).
function headlessFrames(folder, script, names, options = []) {
  fs.writeFileSync(path.join(folder, "script.txt"), script);
  try {
    execFileSync(tavelin, ["--headless", "--script", "script.txt", ...options], { cwd: folder, stdio: "ignore" });
  } catch (error) {
    if (error.status !== 3) throw error;
  }
  return names.map(name => decodePalettePng(path.join(folder, name)).rgba);
}

// The reason the program gives for refusing to convert `name` in `folder`.
function conversionRefusal(folder, name) {
  try {
    execFileSync(tavelin, ["--convert", name, "refused.tvd"], { cwd: folder, stdio: "pipe" });
  } catch (error) {
    return error.stderr.toString().trim().replace(/^tavelin: /, "");
  }
  throw new Error(`${name} was converted`);
}

// ---- PDF documents -------------------------------------------------------

// What poppler's tools read in the PDF document `file`: its page count, its
// text as laid out, its images' list without the object numbers and sizes
// (which depend on how the document is stored, compressed or not), and its
// pages drawn in grey.
function pdfContents(file) {
  const output = (name, ...options) => execFileSync(name, options, { maxBuffer: 1 << 28 }).toString();
  const images = output("pdfimages", "-list", file).trim().split("\n").slice(2)
    .map(line => line.trim().split(/\s+/)).map(column => [...column.slice(0, 10), ...column.slice(12, 14)].join(" "));
  // pdftoppm writes one file a page, ROOT-1.pgm and on, the numbers padded
  // to one width, so the names sort in page order.
  const root = file.replace(/\.pdf$/, "-page");
  execFileSync("pdftoppm", ["-r", "50", "-gray", file, root]);
  const folder = path.dirname(file), prefix = path.basename(root) + "-";
  const drawn = fs.readdirSync(folder).filter(name => name.startsWith(prefix)).sort()
    .map(name => fs.readFileSync(path.join(folder, name)));
  return {
    pages: Number((/^Pages:\s+(\d+)/m.exec(output("pdfinfo", file)) || [])[1]),
    text: output("pdftotext", "-layout", file, "-"),
    images,
    drawn: Buffer.concat(drawn),
  };
}

// ---- The page ------------------------------------------------------------

function serve(folder) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, "http://localhost").pathname) || "index.html";
    const file = path.join(folder, name);
    if (!fs.existsSync(file)) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" });
    response.end(fs.readFileSync(file));
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

async function canvasPixels(page) {
  const encoded = await page.evaluate(() => {
    const data = document.getElementById("canvas").getContext("2d").getImageData(0, 0, 640, 480).data;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(encoded, "base64");
}

function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] || a[i + 3] !== b[i + 3]) count++;
  }
  return count;
}

// Waits until the canvas shows `expected`; returns the number of pixels that
// still differ when the time is up (0 on success).
async function canvasBecomes(page, expected) {
  const end = Date.now() + SETTLE_MS;
  let differ = -1;
  while (Date.now() < end) {
    differ = differingPixels(await canvasPixels(page), expected);
    if (differ === 0) return 0;
    await sleep(100);
  }
  return differ;
}

async function press(page, key) {
  await page.keyboard.press(key);
  await sleep(150);
}

async function typeText(page, text) {
  for (const character of text) await press(page, character);
}

// The point of the page over the middle of screen pixel (x, y).
async function pagePoint(page, x, y) {
  const box = await page.$eval("#canvas", canvas => {
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return [box.left + (x + 0.5) * box.width / WIDTH, box.top + (y + 0.5) * box.height / HEIGHT];
}

// Chooses `file` through "Import draft…" and returns the page's status line
// once it tells how the import of that file ended.
async function importFile(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#import")]);
  await chooser.accept([file]);
  const ended = await page.waitForFunction(name => {
    const text = document.getElementById("status").textContent;
    return /^(Imported|Not imported)/.test(text) && text.includes(name);
  }, { timeout: SETTLE_MS }, path.basename(file)).catch(() => null);
  await page.focus("#canvas");
  const status = await page.$eval("#status", line => line.textContent);
  return ended ? status : `no outcome, the status line says: ${status}`;
}

async function started(page) {
  await page.waitForFunction(() => (window.Module && Module.tavelinFrames) > 0, { timeout: SETTLE_MS });
  await page.focus("#canvas");
}

async function main() {
  fs.rmSync(work, { recursive: true, force: true });
  const reference = path.join(work, "reference");
  fs.mkdirSync(reference, { recursive: true });
  const [title, display, clicked] = headlessFrames(
    reference, "snap title.png\nkey 'd'\nsnap display.png\nkey Esc\nmove 300 200\nclick 352 8\nsnap clicked.png\n",
    ["title.png", "display.png", "clicked.png"]);
  const sample = fs.readFileSync(path.join(here, "SAMPLE.tvd"));
  // The WIF files as the headless program converts them, and the woven cloth
  // it shows for the converted draft.
  const converting = path.join(work, "converting");
  fs.mkdirSync(converting);
  for (const name of ["TWILL.wif", "BROKEN.wif"]) fs.copyFileSync(path.join(here, name), path.join(converting, name));
  execFileSync(tavelin, ["--convert", "TWILL.wif", "TWILL.tvd"], { cwd: converting });
  const twill = fs.readFileSync(path.join(converting, "TWILL.tvd"));
  const refusal = conversionRefusal(converting, "BROKEN.wif");
  const [twillOpened, twillFront] = headlessFrames(
    converting, "key 'f'\nkey 'o'\ntype twill\nkey Enter\nsnap opened.png\nkey 'd'\nkey 'f'\nsnap front.png\n",
    ["opened.png", "front.png"]);

  const server = await serve(site);
  const address = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: path.join(work, "profile"),
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--window-size=1200,800"],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1200, height: 800 });
    page.on("pageerror", error => console.log(`page error: ${error.message}`));

    // The first frame and the title screen.
    await page.goto(address);
    await started(page);
    const firstFrame = await page.evaluate(() => Module.tavelinFirstFrameMs);
    check("the title screen equals the headless frame", (await canvasBecomes(page, title)) === 0);

    // The page idles: its main thread's work over a few seconds.
    const before = await page.metrics();
    await sleep(IDLE_SECONDS * 1000);
    const after = await page.metrics();
    const idleShare = (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp);
    check(`an idle page uses under ${IDLE_CPU_LIMIT * 100}% of a core`, idleShare < IDLE_CPU_LIMIT,
          `${(idleShare * 100).toFixed(2)}%`);

    await press(page, "d");
    check("the Display menu after 'd' equals the headless frame", (await canvasBecomes(page, display)) === 0);
    await press(page, "Escape");
    // The same menu opened by a click on its title, at screen pixel (352, 8)
    // of the scaled canvas.
    await page.mouse.move(...(await pagePoint(page, 300, 200)));
    await sleep(150);
    await page.mouse.click(...(await pagePoint(page, 352, 8)));
    check("a click on Display equals the headless frame", (await canvasBecomes(page, clicked)) === 0);
    await press(page, "Escape");

    // Import a draft, open it, and save it under a new name.
    const screen = await canvasPixels(page);
    const importedSample = await importFile(page, path.join(here, "SAMPLE.tvd"));
    check("a draft of our own is imported", importedSample === "Imported SAMPLE.tvd: Files, Open lists it.",
          importedSample);

    // A WIF file becomes a draft of our own beside it, made by the program
    // itself; the screen and the open draft stay as they were.
    const importedTwill = await importFile(page, path.join(here, "TWILL.wif"));
    check("a WIF file's import is reported",
          importedTwill === "Imported TWILL.wif as TWILL.tvd: Files, Open lists it.", importedTwill);
    // The page follows every draft read through its file system, the test's
    // reading below too, so the button is read first.
    const offered = await page.$eval("#download", button => button.textContent);
    check("an imported draft is not taken for the open one", !offered.includes("TWILL"), offered);
    const made = await page.evaluate(() => Module.FS.analyzePath("/tavelin/TWILL.tvd").exists
      ? Array.from(Module.FS.readFile("/tavelin/TWILL.tvd")) : null);
    check("the imported WIF file is the draft --convert makes of it", made !== null && Buffer.from(made).equals(twill),
          made === null ? "no TWILL.tvd" : `${made.length} bytes against ${twill.length}`);
    check("imports leave the screen as it was", differingPixels(await canvasPixels(page), screen) === 0);
    const refused = await importFile(page, path.join(here, "BROKEN.wif"));
    check("a WIF file the reader refuses is reported with its reason", refused === "Not imported: " + refusal,
          `${refused} against ${refusal}`);
    const left = await page.evaluate(() => ({
      draft: Module.FS.analyzePath("/tavelin/BROKEN.tvd").exists,
      staged: Module.FS.readdir("/import").filter(name => name !== "." && name !== ".."),
    }));
    check("imports leave no staged file, and a refused one no draft", !left.draft && left.staged.length === 0,
          JSON.stringify(left));

    check("the page's title names the program", (await page.title()) === "Tavelin", await page.title());
    await press(page, "f");
    await press(page, "o");
    await typeText(page, "sample");
    await press(page, "Enter");
    const named = await page.title();
    check("the page's title names the open draft", named === "Tavelin \u2014 SAMPLE",
          named);
    // The draft printed to the page's printer, the PDF document tavelin.pdf.
    await press(page, "f");
    await press(page, "p");
    await page.waitForFunction(() => !document.getElementById("print-job").classList.contains("absent"),
                               { timeout: SETTLE_MS }).catch(() => {});
    const job = await page.evaluate(async () => {
      const link = document.getElementById("print-job");
      if (!link.href) return null;
      return { name: link.download, bytes: Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer())) };
    });
    const printing = path.join(work, "printing");
    fs.mkdirSync(printing);
    // The drafts the page's folder holds by now, which Save lists.
    fs.writeFileSync(path.join(printing, "SAMPLE.tvd"), sample);
    fs.writeFileSync(path.join(printing, "TWILL.tvd"), twill);
    const [namingFrame, savedFrame] = headlessFrames(
      printing, "key 'f'\nkey 'o'\ntype sample\nkey Enter\nkey 'f'\nkey 'p'\nkey 'f'\nkey 's'\nsnap naming.png\n" +
      "type websave\nkey Enter\nsnap saved.png\n", ["naming.png", "saved.png"], ["--printer", "pdf:native.pdf"]);
    check("the print job link offers tavelin.pdf", job !== null && job.name === "tavelin.pdf",
          job === null ? "no print job" : job.name);
    if (job !== null) {
      fs.writeFileSync(path.join(printing, "page.pdf"), Buffer.from(job.bytes));
      const native = pdfContents(path.join(printing, "native.pdf"));
      const web = pdfContents(path.join(printing, "page.pdf"));
      // The printout holds the graphic draft and the weave sample as images
      // and the text report as text; without them the comparison is empty.
      check("the native printout has pages, text and images",
            native.pages > 0 && native.text.trim() !== "" && native.images.length > 0,
            `${native.pages} pages, ${native.images.length} images`);
      check("the page's PDF has the native PDF's page count", web.pages === native.pages,
            `${web.pages} against ${native.pages}`);
      check("the page's PDF has the native PDF's text", web.text === native.text);
      check("the page's PDF has the native PDF's images", web.images.join("\n") === native.images.join("\n"),
            `${web.images.length} images against ${native.images.length}`);
      check("the page's PDF draws the native PDF's pages", web.drawn.equals(native.drawn));
    }

    // "Draft sheet (PDF)" downloads the sheet of the draft on the screen, as
    // --sheet makes it of the same file by a program without a settings
    // file, whose calibration is the page's own start-up one.
    const downloads = path.join(work, "downloads");
    fs.mkdirSync(downloads);
    const session = await page.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    // The link is followed without moving the pointer: the program takes a
    // pointer beside the canvas for one at the screen's edge, where it
    // would move through the Files menu that the print left open.
    await page.$eval("#sheet", link => link.click());
    const sheetFile = path.join(downloads, "SAMPLE-sheet.pdf");
    for (const end = Date.now() + SETTLE_MS; Date.now() < end && !fs.existsSync(sheetFile);) await sleep(100);
    await page.focus("#canvas");
    const sheetStatus = await page.$eval("#status", line => line.textContent);
    check("Draft sheet (PDF) downloads the sheet of the open draft",
          fs.existsSync(sheetFile) && sheetStatus === "Draft sheet SAMPLE-sheet.pdf downloaded.",
          `${sheetStatus}; downloaded: ${fs.readdirSync(downloads).join(", ")}`);
    if (fs.existsSync(sheetFile)) {
      const sheeting = path.join(work, "sheet");
      fs.mkdirSync(path.join(sheeting, "bin"), { recursive: true });
      fs.symlinkSync(tavelin, path.join(sheeting, "bin", "tavelin"));
      fs.writeFileSync(path.join(sheeting, "SAMPLE.tvd"), sample);
      execFileSync(path.join(sheeting, "bin", "tavelin"), ["--sheet", "SAMPLE.tvd", "native.pdf"], { cwd: sheeting });
      fs.copyFileSync(sheetFile, path.join(sheeting, "page.pdf"));
      const native = pdfContents(path.join(sheeting, "native.pdf"));
      const web = pdfContents(path.join(sheeting, "page.pdf"));
      check("the native sheet names the draft", native.pages > 0 && native.text.includes("SAMPLE: "), native.text);
      check("the page's sheet has the native sheet's pages and text",
            web.pages === native.pages && web.text === native.text, `${web.pages} pages against ${native.pages}`);
      check("the page's sheet draws the native sheet's pages", web.drawn.equals(native.drawn));
    }
    await press(page, "f");
    await press(page, "s");
    // The name field drops the keys typed before it is shown, which takes
    // longer while the page stores the print job in the browser's storage.
    check("Files, Save asks for the name as in the headless program", (await canvasBecomes(page, namingFrame)) === 0);
    await typeText(page, "websave");
    await press(page, "Enter");
    // Back at the menu bar the program drops the keys typed meanwhile, so
    // the test waits for it there.
    check("the saved draft's screen equals the headless frame", (await canvasBecomes(page, savedFrame)) === 0);
    const download = await page.$eval("#download", button => button.textContent);
    check("Download draft offers the saved draft", download.includes("WEBSAVE.tvd"), download);

    // The imported WIF draft opens and weaves as in the headless program.
    await press(page, "f");
    await press(page, "o");
    await typeText(page, "twill");
    await press(page, "Enter");
    check("the imported WIF draft opens as in the headless program", (await canvasBecomes(page, twillOpened)) === 0);
    await press(page, "d");
    await press(page, "f");
    check("the imported WIF draft's Display, Front equals the headless frame",
          (await canvasBecomes(page, twillFront)) === 0);

    // After a reload the saved draft is in the folder and in the Open list.
    await page.reload();
    await started(page);
    const saved = await page.evaluate(() => {
      const info = Module.FS.analyzePath("/tavelin/WEBSAVE.tvd");
      return info.exists ? Array.from(Module.FS.readFile("/tavelin/WEBSAVE.tvd")) : null;
    });
    check("the saved draft survives a reload", saved !== null && Buffer.from(saved).equals(sample));
    const listing = path.join(work, "listing");
    fs.mkdirSync(listing);
    fs.writeFileSync(path.join(listing, "SAMPLE.tvd"), sample);
    fs.writeFileSync(path.join(listing, "WEBSAVE.tvd"), sample);
    fs.writeFileSync(path.join(listing, "TWILL.tvd"), twill);
    const [openList] = headlessFrames(listing, "key 'f'\nkey 'o'\nsnap open.png\n", ["open.png"]);
    await press(page, "f");
    await press(page, "o");
    check("Files, Open lists the saved and the imported drafts after a reload, and no refused one", (await canvasBecomes(page, openList)) === 0);
    await press(page, "Escape");
    await press(page, "Escape");

    // Leaving the program ends the page's program; the button starts it again.
    await press(page, "f");
    await press(page, "x");
    await press(page, "y");
    const ended = await page.waitForFunction(() => document.body.classList.contains("ended"), { timeout: SETTLE_MS })
      .then(() => true, () => false);
    check("eXit Tavelin shows the ended page", ended);
    if (ended) {
      await page.click("#restart");
      await started(page);
      check("Start again shows the title screen", (await canvasBecomes(page, title)) === 0);
    }

    const size = file => fs.statSync(path.join(site, file)).size;
    console.log(`first frame: ${firstFrame.toFixed(0)} ms after navigation; tavelin.wasm ${size("tavelin.wasm")} bytes,` +
                ` tavelin.js ${size("tavelin.js")} bytes; idle page: ${(idleShare * 100).toFixed(2)}% of a core`);
  } finally {
    await browser.close();
    server.close();
  }
}

try {
  await main();
} catch (error) {
  failed++;
  console.log(`FAILED: ${error.stack || error}`);
}
console.log(`web e2e: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
