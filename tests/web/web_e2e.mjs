// End-to-end check of the web build in headless Chromium: the page's canvas,
// read back pixel for pixel, equals the headless program's frame for the same
// input through a whole session; an idle page uses almost no processor time;
// imports (chosen or dropped) become the drafts the program's --convert makes
// of them, under the names Save gives, asking before they replace a draft;
// the page's print job is a PDF document with the pages, text and images of
// the native program's PDF printer, on the paper the page offers, and
// its draft sheet the one --sheet makes; the
// downloads are the draft on screen as the native program saves it, its WIF
// text, and every draft in one zip file; leaving asks while the draft has
// changes; settings outlive a reload; the page works offline after one visit,
// is an installable web app, shows every screen pixel as whole device pixels
// at fractional pixel ratios, and works on a touch screen through its text
// field and on-screen keys; leaving the program ends the page's program and a
// button starts it again.
//
// Usage: node web_e2e.mjs NATIVE_TAVELIN SITE_FOLDER CHROMIUM WORK_FOLDER
// (tests/web/web_e2e.sh sets it up and runs it).
import { execFileSync, spawnSync } from "node:child_process";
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
// A printout is made in the page's own program, a PDF of several pages: it
// takes seconds, and many more on a busy machine. Waits end when it is there.
const PRINT_MS = 60000;
// A landscape window that leaves the whole-pixel scale room at the pixel
// ratios tried below, and a portrait tablet.
const DESKTOP = { width: 1240, height: 800 };
const TABLET = { width: 768, height: 1024 };
const here = path.dirname(new URL(import.meta.url).pathname);

let passed = 0, failed = 0;
function check(name, ok, detail = "") {
  if (ok) { passed++; console.log(`ok: ${name}`); }
  else { failed++; console.log(`FAILED: ${name}${detail ? ": " + detail : ""}`); }
}

// ---- PNG pictures ----------------------------------------------------------

// Decodes an 8-bit PNG (palette, RGB or RGBA, not interlaced) into RGBA
// bytes: the headless program's snapshots and the browser's screenshots.
function decodePng(data) {
  let offset = 8, width = 0, height = 0, type = 0, palette = null;
  const compressed = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const kind = data.toString("latin1", offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || ![2, 3, 6].includes(type) || body[12] !== 0) throw new Error("not an 8-bit PNG this test reads");
    } else if (kind === "PLTE") palette = body;
    else if (kind === "IDAT") compressed.push(body);
    offset += 12 + length;
  }
  const channels = type === 3 ? 1 : type === 2 ? 3 : 4;
  const stride = width * channels;
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const rgba = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? line[i - channels] : 0, up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      const at = 4 * (y * width + x);
      if (type === 3) {
        const index = line[x];
        rgba.set([palette[3 * index], palette[3 * index + 1], palette[3 * index + 2], 255], at);
      } else {
        rgba.set([line[x * channels], line[x * channels + 1], line[x * channels + 2], 255], at);
      }
    }
    previous = line;
  }
  return { width, height, rgba };
}

// ---- The headless program --------------------------------------------------

// Runs the program in `folder` with `options`. It is started under a name in
// that folder, so it keeps its settings file there, apart from any other run.
function runTavelin(folder, options, stdio = "ignore") {
  return execFileSync(tavelin, options, { cwd: folder, stdio, argv0: path.join(folder, "tavelin") });
}

// Runs the headless program in `folder` with `script`; it ends when the
// script runs out (status 3). Returns the RGBA frames of the snapshots named.
function headlessFrames(folder, script, names, options = []) {
  fs.mkdirSync(folder, { recursive: true });
  fs.writeFileSync(path.join(folder, "script.txt"), script);
  try {
    runTavelin(folder, ["--headless", "--script", "script.txt", ...options]);
  } catch (error) {
    if (error.status !== 3) throw error;
  }
  return names.map(name => decodePng(fs.readFileSync(path.join(folder, name))).rgba);
}

// The reason the program gives for refusing to convert `name` in `folder`.
function conversionRefusal(folder, name) {
  try {
    runTavelin(folder, ["--convert", name, "refused.tvd"], "pipe");
  } catch (error) {
    return error.stderr.toString().trim().replace(/^tavelin: /, "");
  }
  throw new Error(`${name} was converted`);
}

// Converts `name` in `folder` into `draft` with --fit; returns the lines that
// say what was kept, without the program's name before each.
function fittedConversion(folder, name, draft) {
  const run = spawnSync(tavelin, ["--convert", name, draft, "--fit"],
                        { cwd: folder, argv0: path.join(folder, "tavelin"), encoding: "latin1" });
  if (run.status !== 0) throw new Error(`${name} was not converted: ${run.stderr}`);
  return run.stderr.trim().replace(/^tavelin: /gm, "");
}

// TWILL.wif's text with its threading drawn straight on for `ends` ends.
function widerTwill(text, ends) {
  const threading = Array.from({ length: ends }, (_, end) => `${end + 1}=${(end % 4) + 1}\n`).join("");
  return text.replace(/^Threads=8$/m, `Threads=${ends}`)
             .replace(/\[THREADING\][^[]*/, `[THREADING]\n${threading}`);
}

// A folder holding `files` ({ name: bytes }).
function folderWith(name, files) {
  const folder = path.join(work, name);
  fs.mkdirSync(folder, { recursive: true });
  for (const [file, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, file), bytes);
  return folder;
}

// A WIF text without its date, which says when it was written.
const undated = text => text.replace(/^Date=.*$/m, "");

// ---- PDF documents ---------------------------------------------------------

// What poppler's tools read in the PDF document `file`: its page count and
// size, its text as laid out, its images' list without the object numbers
// and sizes (which depend on how the document is stored, compressed or not),
// and its pages drawn in grey.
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
  const info = output("pdfinfo", file);
  return {
    pages: Number((/^Pages:\s+(\d+)/m.exec(info) || [])[1]),
    size: ((/^Page size:\s+(.*)$/m.exec(info) || [])[1] || "").trim(),
    text: output("pdftotext", "-layout", file, "-"),
    images,
    drawn: Buffer.concat(drawn),
  };
}

// ---- The page ----------------------------------------------------------------

// Serves the site folder (and nothing outside it) with the types a browser
// needs for the page, the program, the manifest and the service worker.
function serve(folder) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                  ".webmanifest": "application/manifest+json", ".png": "image/png" };
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = path.join(folder, wanted.endsWith("/") ? wanted + "index.html" : wanted);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    response.end(fs.readFileSync(file));
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

async function canvasPixels(page, selector = "#canvas") {
  const encoded = await page.$eval(selector, canvas => {
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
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

// A key and the program's turn to take it: dialogs drop keys typed ahead.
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

const statusText = page => page.$eval("#status", line => line.textContent);

// Waits until the status line tells how the import of `name` ended and
// returns it.
async function importOutcome(page, name) {
  const ended = await page.waitForFunction(name => {
    const text = document.getElementById("status").textContent;
    return /^(Imported|Not imported)/.test(text) && text.includes(name);
  }, { timeout: SETTLE_MS }, name).catch(() => null);
  const status = await statusText(page);
  return ended ? status : `no outcome, the status line says: ${status}`;
}

// Chooses `file` through "Import draft…" and returns the page's status line
// once it tells how the import of that file ended.
async function importFile(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#import")]);
  await chooser.accept([file]);
  const outcome = await importOutcome(page, path.basename(file));
  await page.focus("#canvas");
  return outcome;
}

// Answers the page's dialog `id` with its button `value`; false when the
// dialog did not open.
async function answerDialog(page, id, value) {
  const open = await page.waitForSelector(`#${id}[open]`, { timeout: SETTLE_MS }).then(() => true, () => false);
  if (open) await page.click(`#${id} button[value="${value}"]`);
  return open;
}

// The working folder's files as the page holds them: { name: bytes }.
async function folderFiles(page, pattern = /\.tvd$/i) {
  const files = await page.evaluate(source => {
    const pattern = new RegExp(source, "i");
    const found = {};
    for (const name of Module.FS.readdir("/tavelin")) {
      if (pattern.test(name)) found[name] = btoa(String.fromCharCode(...Module.FS.readFile("/tavelin/" + name)));
    }
    return found;
  }, pattern.source);
  return Object.fromEntries(Object.entries(files).map(([name, text]) => [name, Buffer.from(text, "base64")]));
}

async function started(page) {
  await page.waitForFunction(() => (window.Module && Module.tavelinFrames) > 0, { timeout: SETTLE_MS });
  await page.focus("#canvas");
}

// What the browser writes to disk for the downloads a page starts.
class Downloads {
  constructor(session, folder) {
    this.session = session;
    this.folder = folder;
    this.begun = [];
    this.ended = new Map();
    session.on("Browser.downloadWillBegin", event => this.begun.push(event));
    session.on("Browser.downloadProgress", event => {
      if (event.state !== "inProgress") this.ended.set(event.guid, event.state);
    });
  }

  static async start(browser, folder) {
    fs.mkdirSync(folder, { recursive: true });
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: folder, eventsEnabled: true });
    return new Downloads(session, folder);
  }

  // Runs `action` and answers the file it downloads: { name, bytes }, or
  // null when none comes.
  async of(action) {
    const before = this.begun.length;
    await action();
    const end = Date.now() + SETTLE_MS;
    while (Date.now() < end) {
      const started = this.begun[before];
      if (started && this.ended.get(started.guid) === "completed") {
        return { name: started.suggestedFilename, bytes: fs.readFileSync(path.join(this.folder, started.guid)) };
      }
      await sleep(50);
    }
    return null;
  }
}

// The dialogs a page raises (leaving with unsaved work), each answered as
// `policy` says at that moment.
function watchDialogs(page) {
  const watch = { seen: [], policy: "accept" };
  page.on("dialog", async dialog => {
    watch.seen.push(dialog.type());
    if (watch.policy === "accept") await dialog.accept();
    else await dialog.dismiss();
  });
  return watch;
}

// Screen pixels the screenshot shows otherwise than the canvas holds them,
// each drawn as scale x scale device pixels at the canvas's place: returns
// the scale, the place and the count of device pixels that differ.
async function devicePixelCheck(page, ratio) {
  const box = await page.$eval("#canvas", canvas => {
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, sharp: document.body.classList.contains("sharp") };
  });
  const scale = box.width * ratio / WIDTH;
  const left = box.left * ratio, top = box.top * ratio;
  // Layout keeps places in 64ths of a CSS pixel, so a place on a whole
  // device pixel may read a little off it; the screenshot shows where the
  // pixels land.
  const whole = v => Math.abs(v - Math.round(v)) < 0.05;
  if (box.sharp || !whole(scale) || !whole(box.height * ratio / HEIGHT) || !whole(left) || !whole(top)) {
    return { scale, left, top, sharp: box.sharp, differ: -1 };
  }
  const k = Math.round(scale), x0 = Math.round(left), y0 = Math.round(top);
  const shot = decodePng(Buffer.from(await page.screenshot({ type: "png" })));
  const screen = await canvasPixels(page);
  let differ = 0;
  for (let y = 0; y < HEIGHT * k; y++) {
    for (let x = 0; x < WIDTH * k; x++) {
      const at = 4 * ((y0 + y) * shot.width + x0 + x);
      const from = 4 * (Math.floor(y / k) * WIDTH + Math.floor(x / k));
      if (shot.rgba[at] !== screen[from] || shot.rgba[at + 1] !== screen[from + 1] || shot.rgba[at + 2] !== screen[from + 2]) {
        differ++;
      }
    }
  }
  return { scale: k, left: x0, top: y0, sharp: false, differ };
}

async function main() {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  const sample = fs.readFileSync(path.join(here, "SAMPLE.tvd"));
  const twillWif = fs.readFileSync(path.join(here, "TWILL.wif"));
  const [title, display, clicked] = headlessFrames(path.join(work, "reference"),
    "snap title.png\nkey 'd'\nsnap display.png\nkey Esc\nmove 300 200\nclick 352 8\nsnap clicked.png\n",
    ["title.png", "display.png", "clicked.png"]);
  // The WIF files as the headless program converts them, and the woven cloth
  // it shows for the converted draft.
  const converting = folderWith("converting", { "TWILL.wif": twillWif,
                                                "BROKEN.wif": fs.readFileSync(path.join(here, "BROKEN.wif")) });
  runTavelin(converting, ["--convert", "TWILL.wif", "TWILL.tvd"]);
  const twill = fs.readFileSync(path.join(converting, "TWILL.tvd"));
  const refusal = conversionRefusal(converting, "BROKEN.wif");
  // A draft wider than the 254 ends the program holds: its import keeps
  // whole repeats, as --convert --fit does, and says so.
  fs.writeFileSync(path.join(converting, "WIDE.wif"), widerTwill(twillWif.toString("latin1"), 300));
  const fitAccount = fittedConversion(converting, "WIDE.wif", "WIDE.tvd");
  const wide = fs.readFileSync(path.join(converting, "WIDE.tvd"));
  const [twillOpened, twillFront] = headlessFrames(converting,
    "key 'f'\nkey 'o'\ntype twill\nkey Enter\nsnap opened.png\nkey 'd'\nkey 'f'\nsnap front.png\n",
    ["opened.png", "front.png"]);
  // An editing session on the imported draft: a tie-up cell set in the
  // editor, "OK", and the draft saved as DEMO; then its WIF text.
  const editing = folderWith("editing", { "SAMPLE.tvd": sample, "WEBSAVE.tvd": sample, "TWILL.tvd": twill });
  const [edited, savedDemo] = headlessFrames(editing,
    "key 'f'\nkey 'o'\ntype twill\nkey Enter\nkey 'd'\nkey 'f'\nkey 't'\nkey Space\nkey Tab\nkey Enter\n" +
    "snap edited.png\nkey 'f'\nkey 's'\ntype demo\nkey Enter\nsnap saved.png\n", ["edited.png", "saved.png"]);
  const demo = fs.readFileSync(path.join(editing, "DEMO.tvd"));
  runTavelin(editing, ["--convert", "DEMO.tvd", "DEMO.wif"]);
  const demoWif = fs.readFileSync(path.join(editing, "DEMO.wif"), "latin1");
  // A setting changed in the Settings menu, seen when the menu opens again.
  const [settingsToggled] = headlessFrames(path.join(work, "settings"),
    "key 's'\nkey 'd'\nkey Esc\nkey 's'\nsnap settings.png\n", ["settings.png"]);

  const server = await serve(site);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const address = `${origin}/index.html`;
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: path.join(work, "profile"),
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--force-color-profile=srgb",
           `--window-size=${DESKTOP.width},${DESKTOP.height}`],
  });
  try {
    const downloads = await Downloads.start(browser, path.join(work, "downloads"));
    const page = await browser.newPage();
    await page.setViewport({ ...DESKTOP, deviceScaleFactor: 1 });
    page.on("pageerror", error => console.log(`page error: ${error.message}`));
    const dialogs = watchDialogs(page);

    // The first frame and the title screen.
    await page.goto(address);
    await started(page);
    const firstFrame = await page.evaluate(() => Module.tavelinFirstFrameMs);
    check("the title screen equals the headless frame", (await canvasBecomes(page, title)) === 0);
    await page.waitForFunction(() => document.getElementById("key-list").childElementCount > 0, { timeout: SETTLE_MS })
      .catch(() => {});
    const described = await page.evaluate(() => {
      const canvas = document.getElementById("canvas"), status = document.getElementById("status");
      const sections = {};
      let section = null;
      for (const element of document.querySelectorAll("#key-list > *")) {
        if (element.tagName === "H3") sections[section = element.textContent] = [];
        else for (const term of element.querySelectorAll("dt")) sections[section].push(term.textContent + " " + term.nextElementSibling.textContent);
      }
      return { role: canvas.getAttribute("role"), label: canvas.getAttribute("aria-label") || "",
               live: status.getAttribute("aria-live"), open: document.getElementById("keys").open, sections };
    });
    check("the screen has a role and a label, and the status line is announced",
          described.role === "application" && described.label.includes("Shift+Tab") && described.live === "polite",
          JSON.stringify(described).slice(0, 200));
    const files = described.sections["Files"] || [], editorKeys = described.sections["Tie up"] || [];
    check("the collapsed Keys panel lists the program's menu hot keys and editor keys",
          !described.open && (described.sections["Menu bar"] || []).includes("F Files") &&
          files.includes("X eXit Tavelin") && files.includes("S Save") &&
          (described.sections["Settings"] || []).includes("M Multi colors") &&
          editorKeys.some(line => line.startsWith("Ins ")) && editorKeys.some(line => line.startsWith("Esc ")),
          JSON.stringify(described.sections).slice(0, 300));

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
    // At one device pixel a screen pixel, this window has room for the
    // screen only at about 1.6 times: the page shows it through the sharp copy,
    // the screen enlarged by whole pixels and reduced smoothly.
    const copy = await page.evaluate(() => {
      const sharp = document.getElementById("sharp");
      return { shown: document.body.classList.contains("sharp") && getComputedStyle(sharp).display !== "none",
               width: sharp.width, height: sharp.height };
    });
    let copyDiffers = -1;
    if (copy.shown && copy.width % WIDTH === 0 && copy.width / WIDTH === copy.height / HEIGHT) {
      const k = copy.width / WIDTH, screen = await canvasPixels(page), enlarged = await canvasPixels(page, "#sharp");
      copyDiffers = 0;
      for (let y = 0; y < HEIGHT; y++) {
        for (let x = 0; x < WIDTH; x++) {
          const from = 4 * (y * WIDTH + x), at = 4 * ((y * k + k - 1) * copy.width + x * k);
          if (screen.readUInt32LE(from) !== enlarged.readUInt32LE(at)) copyDiffers++;
        }
      }
    }
    check("a window without room for a whole scale shows the screen enlarged by whole pixels, smoothly reduced",
          copyDiffers === 0, `${JSON.stringify(copy)}, ${copyDiffers} pixels differ`);
    await press(page, "Escape");

    // Import a draft, open it, and save it under a new name.
    const screen = await canvasPixels(page);
    const importedSample = await importFile(page, path.join(here, "SAMPLE.tvd"));
    check("a draft of our own is imported under its name", importedSample === "Imported SAMPLE.tvd as SAMPLE: Files, Open lists it.",
          importedSample);

    // A WIF file becomes a draft of our own beside it, made by the program
    // itself; the screen and the open draft stay as they were.
    const importedTwill = await importFile(page, path.join(here, "TWILL.wif"));
    check("a WIF file's import is reported", importedTwill.startsWith("Imported TWILL.wif as TWILL: Files, Open lists it."),
          importedTwill);
    const made = (await folderFiles(page))["TWILL.tvd"];
    check("the imported WIF file is the draft --convert makes of it", made !== undefined && made.equals(twill),
          made === undefined ? "no TWILL.tvd" : `${made.length} bytes against ${twill.length}`);
    check("imports leave the screen as it was", differingPixels(await canvasPixels(page), screen) === 0);
    const importedWide = await importFile(page, path.join(converting, "WIDE.wif"));
    check("a WIF file wider than the program holds is fitted and the page says what was kept",
          fitAccount.startsWith("kept ends 1-252 of 300") &&
            importedWide === "Imported WIDE.wif as WIDE: Files, Open lists it.\n" + fitAccount,
          `${JSON.stringify(importedWide)} against ${JSON.stringify(fitAccount)}`);
    const fitted = (await folderFiles(page))["WIDE.tvd"];
    check("the fitted import is the draft --convert --fit makes of it", fitted !== undefined && fitted.equals(wide),
          fitted === undefined ? "no WIDE.tvd" : `${fitted.length} bytes against ${wide.length}`);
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
    check("the page's title names the open draft", named === "Tavelin \u2014 SAMPLE", named);
    // The draft printed to the page's printer, a PDF document offered under
    // the draft's name.
    await press(page, "f");
    await press(page, "p");
    await page.waitForFunction(() => !document.getElementById("print-job").classList.contains("absent"),
                               { timeout: PRINT_MS }).catch(() => {});
    const printJob = async () => page.evaluate(async () => {
      const link = document.getElementById("print-job");
      if (!link.href) return null;
      return { name: link.download, href: link.href,
               bytes: Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer())) };
    });
    const job = await printJob();
    const printing = folderWith("printing", { "SAMPLE.tvd": sample, "TWILL.tvd": twill, "WIDE.tvd": wide });
    const [namingFrame, savedFrame] = headlessFrames(printing,
      "key 'f'\nkey 'o'\ntype sample\nkey Enter\nkey 'f'\nkey 'p'\nkey 'f'\nkey 's'\nsnap naming.png\n" +
      "type websave\nkey Enter\nsnap saved.png\n", ["naming.png", "saved.png"], ["--printer", "pdf:native.pdf"]);
    check("the print job is offered under the draft's name", job !== null && job.name === "SAMPLE.pdf",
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
      check("the page's PDF has the native PDF's page count and size", web.pages === native.pages && web.size === native.size,
            `${web.pages} pages of ${web.size} against ${native.pages} of ${native.size}`);
      check("the page's PDF has the native PDF's text", web.text === native.text);
      check("the page's PDF has the native PDF's images", web.images.join("\n") === native.images.join("\n"),
            `${web.images.length} images against ${native.images.length}`);
      check("the page's PDF draws the native PDF's pages", web.drawn.equals(native.drawn));
    }

    // "Draft sheet (PDF)" downloads the sheet of the draft on the screen, as
    // --sheet makes it of the same file by a program without a settings
    // file, whose calibration is the page's own start-up one.
    // The link is followed without moving the pointer: the program takes a
    // pointer beside the canvas for one at the screen's edge, where it
    // would move through the Files menu that the print left open.
    const sheetFile = await downloads.of(() => page.$eval("#sheet", link => link.click()));
    await page.focus("#canvas");
    const sheetStatus = await page.$eval("#status", line => line.textContent);
    check("Draft sheet (PDF) downloads the sheet of the open draft",
          sheetFile !== null && sheetFile.name === "SAMPLE-sheet.pdf" &&
          sheetStatus === "Draft sheet SAMPLE-sheet.pdf downloaded.",
          `${sheetStatus}; downloaded: ${sheetFile === null ? "nothing" : sheetFile.name}`);
    if (sheetFile !== null) {
      const sheeting = path.join(work, "sheet");
      fs.mkdirSync(path.join(sheeting, "bin"), { recursive: true });
      fs.symlinkSync(tavelin, path.join(sheeting, "bin", "tavelin"));
      fs.writeFileSync(path.join(sheeting, "SAMPLE.tvd"), sample);
      execFileSync(path.join(sheeting, "bin", "tavelin"), ["--sheet", "SAMPLE.tvd", "native.pdf"], { cwd: sheeting });
      fs.writeFileSync(path.join(sheeting, "page.pdf"), sheetFile.bytes);
      const native = pdfContents(path.join(sheeting, "native.pdf"));
      const web = pdfContents(path.join(sheeting, "page.pdf"));
      check("the native sheet names the draft", native.pages > 0 && native.text.includes("SAMPLE: "), native.text);
      check("the page's sheet has the native sheet's pages and text",
            web.pages === native.pages && web.text === native.text, `${web.pages} pages against ${native.pages}`);
      check("the page's sheet draws the native sheet's pages", web.drawn.equals(native.drawn));
    }
    // The same draft printed on A4, chosen beside the screen.
    await page.select("#paper", "a4");
    await press(page, "f");
    await press(page, "p");
    // The link is made anew when the page stores its files again, so the
    // new job is told by its bytes, not by its link.
    let a4Job = null;
    for (const end = Date.now() + PRINT_MS; Date.now() < end; await sleep(200)) {
      const offered = await printJob();
      if (offered !== null && (job === null || !Buffer.from(offered.bytes).equals(Buffer.from(job.bytes)))) {
        a4Job = offered;
        break;
      }
    }
    let a4Size = "";
    if (a4Job !== null) {
      fs.writeFileSync(path.join(printing, "a4.pdf"), Buffer.from(a4Job.bytes));
      a4Size = pdfContents(path.join(printing, "a4.pdf")).size;
    }
    check("the page prints on A4 when chosen", a4Job !== null && a4Job.name === "SAMPLE.pdf" && a4Size.includes("A4"), a4Size);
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

    // An edit in the draft editor, not saved: the cloth, the downloads, the
    // question on leaving.
    await press(page, "t");
    await press(page, " ");
    await press(page, "Tab");
    await press(page, "Enter");
    check("an edit in the draft editor weaves as in the headless program", (await canvasBecomes(page, edited)) === 0);
    const draftFile = await downloads.of(() => page.click("#download"));
    check("Download draft gives the draft on screen, named after it, as the native program saves it",
          draftFile !== null && draftFile.name === "TWILL.tvd" && draftFile.bytes.equals(demo),
          draftFile === null ? "no download" : `${draftFile.name}, ${draftFile.bytes.length} bytes`);
    check("keys go back to the screen after a button", await page.evaluate(() => document.activeElement.id === "canvas"));
    const wifFile = await downloads.of(() => page.click("#download-wif"));
    check("Download as WIF gives the WIF text --convert writes for it",
          wifFile !== null && wifFile.name === "TWILL.wif" && undated(wifFile.bytes.toString("latin1")) === undated(demoWif),
          wifFile === null ? "no download" : wifFile.name);
    // Reloading asks; the weaver stays.
    dialogs.policy = "dismiss";
    await page.evaluate(() => { window.stillHere = true; setTimeout(() => location.reload(), 0); });
    const askedBy = Date.now() + SETTLE_MS;
    while (Date.now() < askedBy && dialogs.seen.length === 0) await sleep(50);
    const stayed = await page.evaluate(() => window.stillHere === true).catch(() => false);
    dialogs.policy = "accept";
    check("leaving the page after an edit asks first", dialogs.seen.join() === "beforeunload" && stayed,
          `${JSON.stringify(dialogs.seen)}, stayed: ${stayed}`);
    await page.focus("#canvas");

    // A setting changed in the Settings menu, and the edit saved as DEMO:
    // then a reload neither asks nor loses either.
    await press(page, "s");
    await press(page, "d");
    await press(page, "Escape");
    await press(page, "f");
    await press(page, "s");
    await typeText(page, "demo");
    await press(page, "Enter");
    check("the edited draft saved as DEMO shows as in the headless program", (await canvasBecomes(page, savedDemo)) === 0);
    await page.waitForFunction(() => !page.syncing && page.afterSync.length === 0, { timeout: SETTLE_MS });
    const seenBefore = dialogs.seen.length;
    await page.reload();
    await started(page);
    check("leaving the page after a save does not ask", dialogs.seen.length === seenBefore, JSON.stringify(dialogs.seen));
    const kept = await folderFiles(page);
    check("the saved drafts survive a reload", kept["WEBSAVE.tvd"] !== undefined && kept["WEBSAVE.tvd"].equals(sample) &&
          kept["DEMO.tvd"] !== undefined && kept["DEMO.tvd"].equals(demo), Object.keys(kept).join(" "));
    await press(page, "s");
    check("a setting changed in the Settings menu survives a reload without eXit",
          (await canvasBecomes(page, settingsToggled)) === 0);
    await press(page, "Escape");
    const listing = folderWith("listing", { "SAMPLE.tvd": sample, "WEBSAVE.tvd": sample, "TWILL.tvd": twill,
                                             "WIDE.tvd": wide, "DEMO.tvd": demo });
    const [openList] = headlessFrames(listing, "key 'f'\nkey 'o'\nsnap open.png\n", ["open.png"]);
    await press(page, "f");
    await press(page, "o");
    check("Files, Open lists the saved and the imported drafts after a reload, and no refused one",
          (await canvasBecomes(page, openList)) === 0);
    await press(page, "Escape");
    await press(page, "Escape");

    // An import named demo.wif after the saved DEMO: one DEMO, after a
    // question.
    const importing = folderWith("importing", { "demo.wif": twillWif, "Colour Study 2.wif": twillWif });
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#import")]);
    await chooser.accept([path.join(importing, "demo.wif")]);
    const askedToReplace = await answerDialog(page, "replace-dialog", "replace");
    const replaced = await importOutcome(page, "demo.wif");
    const afterReplace = await folderFiles(page);
    const demos = Object.keys(afterReplace).filter(name => name.toUpperCase() === "DEMO.TVD");
    check("an import named demo.wif over the saved DEMO asks, then leaves one DEMO, the imported draft",
          askedToReplace && replaced.startsWith("Imported demo.wif as DEMO") && demos.length === 1 &&
          afterReplace[demos[0]].equals(twill), `${askedToReplace}, ${replaced}, ${demos.join(" ")}`);
    // A file dropped on the page, named otherwise than a draft: the page
    // offers a draft name the weaver can change.
    const session = await page.createCDPSession();
    const [dropX, dropY] = await pagePoint(page, 320, 240);
    const dragData = { items: [], files: [path.join(importing, "Colour Study 2.wif")], dragOperationsMask: 1 };
    for (const type of ["dragEnter", "dragOver", "drop"]) {
      await session.send("Input.dispatchDragEvent", { type, x: dropX, y: dropY, data: dragData });
    }
    const proposal = await page.waitForSelector("#name-dialog[open]", { timeout: SETTLE_MS })
      .then(() => page.$eval("#draft-name", field => field.value), () => null);
    await answerDialog(page, "name-dialog", "import");
    const dropped = await importOutcome(page, "Colour Study 2.wif");
    const afterDrop = await folderFiles(page);
    check("a dropped file named otherwise than a draft is imported under the name the page proposes",
          proposal === "COLOURST" && dropped.startsWith("Imported Colour Study 2.wif as COLOURST") &&
          afterDrop["COLOURST.tvd"] !== undefined && afterDrop["COLOURST.tvd"].equals(twill), `${proposal}, ${dropped}`);

    // Every draft of the working folder in one zip file.
    const zipFile = await downloads.of(() => page.click("#download-all"));
    let zipped = {};
    if (zipFile !== null) {
      fs.writeFileSync(path.join(work, "drafts.zip"), zipFile.bytes);
      zipped = JSON.parse(execFileSync("python3", ["-c",
        "import base64, json, sys, zipfile\n" +
        "z = zipfile.ZipFile(sys.argv[1])\n" +
        "print(json.dumps({n: base64.b64encode(z.read(n)).decode() for n in z.namelist()}))",
        path.join(work, "drafts.zip")]).toString());
    }
    const drafts = await folderFiles(page);
    check("Download all drafts gives every draft of the working folder in one zip file",
          zipFile !== null && zipFile.name.endsWith(".zip") &&
          Object.keys(zipped).sort().join(" ") === Object.keys(drafts).sort().join(" ") &&
          Object.entries(drafts).every(([name, bytes]) => Buffer.from(zipped[name], "base64").equals(bytes)),
          `${Object.keys(zipped).join(" ")} against ${Object.keys(drafts).join(" ")}`);

    // Shift+Tab leaves the screen for the buttons, Esc comes back.
    await page.focus("#canvas");
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    const leftFor = await page.evaluate(() => document.activeElement.id);
    await page.keyboard.press("Escape");
    const backIn = await page.evaluate(() => document.activeElement.id);
    check("Shift+Tab reaches the buttons and Esc goes back to the screen", leftFor === "import" && backIn === "canvas",
          `${leftFor}, then ${backIn}`);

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

    // After one visit the page opens without a network. The page's network
    // is switched off, and the server stopped too, since the service
    // worker's own requests do not follow the page's setting.
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
                               { timeout: SETTLE_MS }).catch(() => {});
    const port = server.address().port;
    await new Promise(resolve => { server.close(resolve); server.closeAllConnections(); });
    await page.setOfflineMode(true);
    await page.reload();
    await started(page).catch(() => {});
    const offline = await page.evaluate(() => fetch("not-kept.txt").then(() => "reached", () => "unreachable")).catch(() => "none");
    check("the page reloads offline after one visit and shows the title screen",
          offline === "unreachable" && (await canvasBecomes(page, title)) === 0, `network: ${offline}`);
    await page.setOfflineMode(false);
    await new Promise(resolve => server.listen(port, "127.0.0.1", resolve));

    // The manifest makes an installable web app.
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    const manifest = await session.send("Page.getAppManifest");
    check("the web app manifest is valid and Chromium reports no installability error",
          installabilityErrors.length === 0 && manifest.errors.length === 0,
          JSON.stringify([installabilityErrors, manifest.errors]));

    // Every screen pixel a whole number of device pixels at fractional
    // device pixel ratios.
    // Each comes with a new size, as a window moved to another monitor gets
    // one: Chromium's emulation tells the page of a new ratio alone by no
    // event, where a browser moved to another monitor does.
    for (const [ratio, width] of [[1.25, DESKTOP.width + 10], [1.5, DESKTOP.width + 20]]) {
      await page.setViewport({ width, height: DESKTOP.height, deviceScaleFactor: ratio });
      await page.waitForFunction(ratio => window.devicePixelRatio === ratio, { timeout: SETTLE_MS }, ratio);
      await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const result = await devicePixelCheck(page, ratio);
      check(`at a device pixel ratio of ${ratio} each screen pixel is ${result.scale} x ${result.scale} device pixels`,
            result.differ === 0 && result.scale >= 2, JSON.stringify(result));
    }

    // A tablet in portrait, touch only: the panel below the screen, the
    // Files menu and a Save with a typed name through the text field and
    // the on-screen keys.
    // The reference starts from the drafts and the settings the page holds.
    const held = await folderFiles(page, /\.tvd$|^tavelin\.ini$/);
    const touching = folderWith("touch", held);
    const [touchMenu, touchFullMenu, touchNaming, touchSaved] = headlessFrames(touching,
      "click 576 8\nsnap menu.png\nkey Down\nkey Enter\ntype sample\nkey Enter\nclick 576 8\nsnap full.png\nkey Down\n" +
      "key Down\nkey Enter\nsnap naming.png\ntype touch\nkey Enter\nsnap saved.png\n",
      ["menu.png", "full.png", "naming.png", "saved.png"]);
    await page.setViewport({ ...TABLET, deviceScaleFactor: 1, hasTouch: true });
    await started(page);
    const layout = await page.evaluate(() => {
      const screen = document.getElementById("canvas").getBoundingClientRect();
      const panel = document.getElementById("controls").getBoundingClientRect();
      return { coarse: matchMedia("(pointer: coarse)").matches, screenWidth: screen.width, screenBottom: screen.bottom,
               panelTop: panel.top, keys: getComputedStyle(document.getElementById("touch-keys")).display };
    });
    check("on a portrait touch screen the panel with its keys lies below the screen, which takes the width",
          layout.coarse && layout.keys !== "none" && layout.panelTop >= layout.screenBottom && layout.screenWidth === 640,
          JSON.stringify(layout));
    const tap = async (x, y) => page.touchscreen.tap(...(await pagePoint(page, x, y)));
    // The page holds what is typed and tapped and gives the program one key
    // at each of its waits for input, so nothing is lost without pauses.
    const touchKey = key => page.tap(`#touch-keys button[data-key="${key}"]`);
    const typeOnScreen = async text => {
      for (const character of text) await page.keyboard.sendCharacter(character);
    };
    await tap(576, 8);
    check("a tap on Files opens the Files menu as a click does", (await canvasBecomes(page, touchMenu)) === 0);
    await touchKey("ArrowDown");
    await touchKey("Enter");
    const fieldForOpen = await page.waitForFunction(() => document.activeElement.id === "typing", { timeout: SETTLE_MS })
      .then(() => true, () => false);
    await typeOnScreen("sample");
    await touchKey("Enter");
    await page.waitForFunction(() => document.title === "Tavelin \u2014 SAMPLE", { timeout: SETTLE_MS }).catch(() => {});
    await tap(576, 8);
    await canvasBecomes(page, touchFullMenu);
    await touchKey("ArrowDown");
    await touchKey("ArrowDown");
    await touchKey("Enter");
    check("Save's name field on a touch screen shows as in the headless program", (await canvasBecomes(page, touchNaming)) === 0);
    const fieldForSave = await page.waitForFunction(() => document.activeElement.id === "typing", { timeout: SETTLE_MS })
      .then(() => true, () => false);
    await typeOnScreen("touch");
    await touchKey("Enter");
    check("a Save with a name typed on the on-screen keyboard saves as in the headless program",
          fieldForOpen && fieldForSave && (await canvasBecomes(page, touchSaved)) === 0 &&
          (await folderFiles(page))["TOUCH.tvd"]?.equals(sample) === true,
          `the text field took the keys: ${fieldForOpen}, ${fieldForSave}`);
    const afterTyping = await page.evaluate(() => document.activeElement.id);
    check("after the typed name the screen has the keys again", afterTyping === "canvas", afterTyping);

    // The page's weight as a browser fetches it on the first visit, gzipped.
    const firstVisit = ["index.html", "tavelin.js", "tavelin.wasm", "manifest.webmanifest", "icons/tavelin-48.png", "sw.js"];
    const gzipped = files => files.reduce((sum, file) => sum + zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length, 0);
    console.log(`first frame: ${firstFrame.toFixed(0)} ms after navigation; first visit ${gzipped(firstVisit)} bytes gzipped ` +
                `(${firstVisit.join(", ")}), the zip maker ${gzipped(["fflate.js"])} more when first used; ` +
                `idle page: ${(idleShare * 100).toFixed(2)}% of a core`);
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
