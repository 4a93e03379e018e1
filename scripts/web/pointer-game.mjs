// Plays a whole game in the page by the browser's own input, as a child on a desktop or a tablet
// would: every press, move and release is a mouse or touch event sent to Chromium through the
// DevTools protocol, in real time, and the page handles it as any other. The moves are those of
// tests/e2e/whole_game.play for the vehicle asked for; the page is only asked where things are
// and whether the script's conditions hold (Module._sudrovan_inspect), never told to play.
// Takes a screenshot at every step into build/web/pointer-game/ and checks that the photo
// arrives as a download (a JPEG saved at quality 100).
//   node scripts/web/pointer-game.mjs [--touch] [--vehicle 1..8]   (the page built first)
// A whole game takes its real time: about six minutes.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';
import { launchChromium } from './chromium.mjs';

const checkout = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i < 0 ? fallback : args[i + 1];
};
const touch = args.includes('--touch');
const vehicle = Number(option('--vehicle', touch ? '5' : '1'));
const e2e = path.join(checkout, 'tests/e2e');
const out = path.join(checkout, 'build/web/pointer-game', `${touch ? 'touch' : 'mouse'}-${vehicle}`);
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

// The stage's size, as the game declares it: the canvas shows it by exact fit.
const stageHeader = fs.readFileSync(path.join(checkout, 'src/app/GameStage.h'), 'utf8');
const stageSize = (name) => Number(new RegExp(`${name}\\s*=\\s*([0-9.]+)`).exec(stageHeader)[1]);
const stage = { width: stageSize('kStageWidth'), height: stageSize('kStageHeight') };

// --- the script: whole_game.play with this vehicle's values, its includes in place
const main = fs.readFileSync(path.join(e2e, 'whole_game.play'), 'utf8');
const header = /^# for ([\w/]+) in (.*)$/m.exec(main);
const names = header[1].split('/');
const row = header[2].trim().split(/\s+/)[vehicle - 1];
if (!row) throw new Error(`no vehicle ${vehicle} in whole_game.play`);
const values = Object.fromEntries(row.split('/').map((v, i) => [names[i], v]));
const fill = (text) => text.replace(/\$\{(\w+)\}/g, (all, name) => values[name] ?? all);
const lines = [];
const load = (file) => {
  fs.readFileSync(file, 'utf8').split('\n').forEach((raw, i) => {
    const text = fill(raw.replace(/#.*$/, '').trim());
    if (!text) return;
    const include = /^include\s+(\S+)$/.exec(text);
    if (include) load(path.join(path.dirname(file), include[1]));
    else lines.push({ text, where: `${path.relative(e2e, file)}:${i + 1}` });
  });
};
load(path.join(e2e, 'whole_game.play'));

// --- the page
const server = await serve({ pageDir: path.join(checkout, 'build/web/page'), port: 0 });
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launchChromium();
const device = touch
  ? { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true }
  : { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };
const context = await browser.newContext({ ...device, acceptDownloads: true });
const page = await context.newPage();
const consoleLines = [];
page.on('console', (m) => consoleLines.push(m.text()));
page.on('pageerror', (e) => consoleLines.push(`page error: ${e.message}`));
const downloads = [];
page.on('download', (d) => downloads.push(d));
const cdp = await context.newCDPSession(page);

await page.goto(`${origin}/index.html`);
await page.waitForFunction(() => window.sudrovanFirstPicture !== undefined, null, { timeout: 60000 });

const ask = (question) => page.evaluate((q) =>
  JSON.parse(Module.ccall('sudrovan_inspect', 'string', ['string'], [q])), question);
const frames = async () => (await ask('frames')).frames;
const waitFrames = async (n) => {
  const until = (await frames()) + n;
  while ((await frames()) < until) await new Promise((r) => setTimeout(r, 8));
};

// Stage pixels to the page's CSS pixels.
const canvasBox = await page.evaluate(() => {
  const r = document.getElementById('canvas').getBoundingClientRect();
  return { x: r.left, y: r.top, width: r.width, height: r.height };
});
const toPage = ({ x, y }) => ({
  x: canvasBox.x + (x * canvasBox.width) / stage.width,
  y: canvasBox.y + (y * canvasBox.height) / stage.height,
});

// --- the pointer, through the DevTools protocol
let pressed = false;
let at = { x: stage.width / 2, y: stage.height / 2 };
// Touch has no hovering: moves with nothing pressed are made with the finger down, lifted before
// the next press or wait (a child drags the sponge where a mouse would only point).
let hovering = false;
const send = async (kind, p) => {
  const { x, y } = toPage(p);
  if (!touch) {
    const type = { down: 'mousePressed', up: 'mouseReleased', move: 'mouseMoved' }[kind];
    await cdp.send('Input.dispatchMouseEvent', {
      type, x, y, button: kind === 'move' && !pressed ? 'none' : 'left',
      buttons: pressed || kind === 'down' ? 1 : 0, clickCount: kind === 'move' ? 0 : 1 });
    return;
  }
  const type = { down: 'touchStart', up: 'touchEnd', move: 'touchMove' }[kind];
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: kind === 'up' ? [] : [{ x, y, id: 1, radiusX: 8, radiusY: 8, force: 1 }] });
};
const liftHover = async () => {
  if (!hovering) return;
  hovering = false;
  await send('up', at);
};
const move = async (p) => {
  at = p;
  if (touch && !pressed && !hovering) {
    hovering = true;
    await send('down', p);
    return;
  }
  await send('move', p);
};
const down = async (p) => {
  await liftHover();
  at = p;
  if (!touch) await send('move', p);
  pressed = true;
  await send('down', p);
};
const up = async (p) => {
  at = p;
  if (!touch) await send('move', p);
  pressed = false;
  await send('up', p);
};

// --- places, conditions and gestures as the harness reads them
const place = async (words) => {
  if (words.length === 2 && !words[0].startsWith('@')) return { x: Number(words[0]), y: Number(words[1]) };
  const m = /^@([^()]*)(?:\(([-0-9.]+),([-0-9.]+)\))?$/.exec(words[0]);
  const node = await ask(`path @${m[1]}`);
  if (!node.exists) throw new Error(`no node @${m[1]}`);
  return { x: node.x + node.width / 2 + Number(m[2] || 0), y: node.y + node.height / 2 + Number(m[3] || 0) };
};
const holds = async (condition) => {
  const v = await ask(`holds ${condition}`);
  if (v.error) throw new Error(`cannot ask "${condition}": ${v.error}`);
  return v;
};
// Real input is handled as it comes and the frames run in real time: a condition gets the frames
// the script allows, and a little more for the browser's own delays.
const until = async (condition, maxFrames) => {
  const start = await frames();
  for (;;) {
    const v = await holds(condition);
    if (v.held) return;
    if ((await frames()) - start > maxFrames * 1.5 + 24) throw new Error(`gave up (${v.detail})`);
    await waitFrames(1);
  }
};
const spacing = 20;
const stops = (start, length) => {
  if (length <= spacing / 2) return [start + Math.max(length, 0) / 2];
  const v = [];
  for (let i = 0; start + spacing / 2 + spacing * i < start + length; ++i) v.push(start + spacing / 2 + spacing * i);
  return v;
};
const sweepPass = (b) => {
  const xs = stops(b.x, b.width), ys = stops(b.y, b.height);
  return ys.flatMap((y, row) => (row % 2 === 0 ? xs : [...xs].reverse()).map((x) => ({ x, y })));
};

let shot = 0;
const screenshot = async (name) => {
  await page.screenshot({ path: path.join(out, `${String(++shot).padStart(2, '0')}-${name}.png`) });
};

let photo = null;
// A step's screenshot waits for the script's next wait: the screens change through a fade.
let stepShot = null;
const commands = {
  async wait([n]) {
    await liftHover();
    await waitFrames(Number(n));
    if (stepShot) await screenshot(stepShot);
    stepShot = null;
  },
  async until(words) {
    const max = words.indexOf('max');
    await until(words.slice(0, max).join(' '), Number(words[max + 1]));
  },
  async expect(words) {
    if (words[0] === 'targets') return;  // the harness's measure of press areas, not input
    if (words[0] === 'file') {
      await liftHover();
      const start = Date.now();
      while (!downloads.length && Date.now() - start < 10000) await new Promise((r) => setTimeout(r, 50));
      if (!downloads.length) throw new Error('no photo was downloaded');
      const d = downloads.shift();
      const file = path.join(out, d.suggestedFilename());
      await d.saveAs(file);
      photo = { name: d.suggestedFilename(), bytes: fs.readFileSync(file) };
      return;
    }
    const condition = words.join(' ');
    await until(condition, 2);
    const step = /^step (\d+)$/.exec(condition);
    if (step) stepShot = `step-${step[1]}`;
  },
  async click(words) { const p = await place(words); await down(p); await waitFrames(1); await up(p); },
  async down(words) { await down(words.length ? await place(words) : at); },
  async up(words) { await up(words.length ? await place(words) : at); },
  async move(words) { await move(await place(words)); },
  async drag([from, to, n]) {
    const a = await place([from]), b = await place([to]);
    await down(a);
    const steps = Number(n);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await move(i === steps ? b : { x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t });
      await waitFrames(1);
    }
    await up(b);
  },
  async sweep([area, n]) {
    const m = /^@(.*)$/.exec(area);
    const node = await ask(`path @${m[1]}`);
    if (!node.exists) throw new Error(`no node ${area}`);
    for (let i = 0; i < Number(n || 1); ++i) {
      for (const p of sweepPass(node)) { await move(p); await waitFrames(1); }
    }
  },
};

const started = Date.now();
let failure = null;
await screenshot('home');
for (const { text, where } of lines) {
  const [verb, ...words] = text.split(/\s+/);
  try {
    if (!commands[verb]) throw new Error(`the pointer game does not play "${verb}"`);
    await commands[verb](words);
  } catch (e) {
    failure = `${where}: ${text}: ${e.message}`;
    break;
  }
}
await liftHover();
await screenshot(failure ? 'failed' : 'end');

// The photo: the same JPEG as natively, at quality 100 (every quantisation step 1).
let photoNote = 'no photo';
if (photo) {
  const b = photo.bytes;
  const jpeg = b[0] === 0xff && b[1] === 0xd8 && b[b.length - 2] === 0xff && b[b.length - 1] === 0xd9;
  const dqt = b.indexOf(Buffer.from([0xff, 0xdb]));
  const steps = dqt > 0 ? [...b.subarray(dqt + 5, dqt + 5 + 64)] : [];
  const best = steps.length === 64 && steps.every((s) => s === 1);
  photoNote = `photo ${photo.name}, ${b.length} bytes, ${jpeg ? 'a JPEG' : 'NOT a JPEG'}, ` +
              `${best ? 'quality 100' : 'NOT quality 100'}`;
  if (!failure && (!jpeg || !best)) failure = photoNote;
}
fs.writeFileSync(path.join(out, 'console.txt'), `${consoleLines.join('\n')}\n`);
const seconds = ((Date.now() - started) / 1000).toFixed(0);
console.log(`pointer game (${touch ? 'touch' : 'mouse'}, vehicle ${vehicle}): ` +
            `${failure ? `FAILED at ${failure}` : 'played to the end'} in ${seconds} s; ${photoNote}; ` +
            `screenshots in ${path.relative(checkout, out)}`);
await browser.close();
server.close();
process.exit(failure ? 1 : 0);
