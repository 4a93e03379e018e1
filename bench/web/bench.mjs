// The browser build's figures, in Debian's headless Chromium beside the native build on the same
// machine (min / median of several runs):
//   - the compressed download (wasm + js + data, gzip and brotli);
//   - page load to the first picture;
//   - frame cost on the home screen and in the drive, browser vs native (each frame drawn off
//     screen at the stage's size and timed by the harness itself, the same way on both);
//   - the page's main-thread CPU at rest on the home screen vs the native window's (Xvfb);
//   - late frames (over 1000/24 ms) in a whole game played in the page, after the first second.
//   node bench/web/bench.mjs [--runs N] [--native build/release/src/sudrovan]
//                            [--only size,load,frames,cpu,games] [--vehicles 1,5] [--simd 0]
// Needs the page built (scripts/web/play --build) and, for the native figures, the native build.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { serve } from '../../scripts/web/serve.mjs';
import { launchChromium } from '../../scripts/web/chromium.mjs';

const checkout = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i < 0 ? fallback : args[i + 1];
};
const runs = Number(option('--runs', '5'));
const native = path.resolve(checkout, option('--native', 'build/release/src/sudrovan'));
const pageDir = path.resolve(checkout, option('--page', 'build/web/page'));
const only = option('--only', 'size,load,frames,cpu,games').split(',');
// --simd 0: the page on the plain program even where the browser has wasm SIMD.
const plainOnly = option('--simd', '') === '0';
const wanted = (figure) => only.includes(figure);

const sorted = (xs) => [...xs].sort((a, b) => a - b);
const minMedian = (xs) => { const s = sorted(xs); return [s[0], s[Math.floor(s.length / 2)]]; };
const fmt = (xs, unit, digits = 2) => {
  const [min, median] = minMedian(xs);
  return `${min.toFixed(digits)} / ${median.toFixed(digits)} ${unit}`;
};
const report = [];
const say = (line) => { console.log(line); report.push(line); };

// --- download size
// Each program downloads its own .wasm and .js and the one shared .data.
const programs = ['sudrovan', 'sudrovan-simd'].filter((p) => fs.existsSync(path.join(pageDir, `${p}.wasm`)));
if (wanted('size')) for (const program of programs) {
  let gzip = 0, brotli = 0, raw = 0;
  const parts = [];
  for (const f of [`${program}.wasm`, `${program}.js`, 'sudrovan.data']) {
    const bytes = fs.readFileSync(path.join(pageDir, f));
    const g = zlib.gzipSync(bytes, { level: 9 }).length;
    const b = zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    raw += bytes.length; gzip += g; brotli += b;
    parts.push(`${f} ${(g / 1e6).toFixed(2)}`);
  }
  const mb = (n) => `${(n / 1e6).toFixed(2)} MB`;
  say(`download ${program}: ${mb(raw)} raw, ${mb(gzip)} gzip (${parts.join(', ')}), ${mb(brotli)} brotli`);
}

const server = await serve({ pageDir, port: 0 });
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launchChromium();

async function inPage(query, until, timeoutMs = 600000) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 768 } });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  const forced = plainOnly ? `${query ? '&' : '?'}simd=0` : '';
  await page.goto(`${origin}/index.html${query}${forced}`);
  await page.waitForFunction(until, null, { timeout: timeoutMs, polling: 50 });
  return { context, page, lines };
}

// --- load to the first picture
if (wanted('load')) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const { context, page } = await inPage('', () => window.sudrovanFirstPicture !== undefined);
    times.push(await page.evaluate(() => window.sudrovanFirstPicture));
    await context.close();
  }
  say(`load to the first picture: ${fmt(times, 'ms', 0)}`);
}

// --- frame cost: each frame's own work (game, off-screen render, spare time) timed the same way by
// both harnesses (--frame-costs; in the page &frame-costs=1), over the last N frames of a script:
// the mean and the median frame of each run, then min / median over the runs.
const costsFrom = (lines, what) => {
  const line = lines.find((l) => l.startsWith('frame costs (ms):'));
  if (!line) throw new Error(`${what}: no frame costs reported`);
  return line.slice(line.indexOf(':') + 1).trim().split(/\s+/).map(Number);
};
const playInPage = async (script) => {
  const q = `?script=bench/${script}&seed=1&render=1&frame-costs=1`;
  const { context, page, lines } = await inPage(q, () => /^exit \d+$/.test(document.title));
  const title = await page.title();
  await context.close();
  if (title !== 'exit 0') throw new Error(`${script} ended with ${title}`);
  return costsFrom(lines, script);
};
const playNative = (script) => {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'sudrovan-bench-'));
  const r = spawnSync(native, ['--headless', '--render', '--frame-costs', '--script',
    path.join(checkout, 'bench/web', script), '--data-dir', data, '--seed', '1'],
  { encoding: 'utf8', maxBuffer: 64 << 20, env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  fs.rmSync(data, { recursive: true, force: true });
  if (r.status !== 0) throw new Error(`native ${script} exited ${r.status}`);
  return costsFrom(r.stdout.split('\n'), `native ${script}`);
};
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
const median = (xs) => sorted(xs)[Math.floor(xs.length / 2)];
const frameCost = async (name, script, frames) => {
  const web = { mean: [], median: [] }, nat = { mean: [], median: [] };
  const add = (to, costs) => {
    const last = costs.slice(-frames);
    to.mean.push(mean(last));
    to.median.push(median(last));
  };
  for (let i = 0; i < runs; ++i) {
    add(web, await playInPage(script));
    if (fs.existsSync(native)) add(nat, playNative(script));
  }
  const both = (f) => `mean ${fmt(f.mean, 'ms', 3)}, median frame ${fmt(f.median, 'ms', 3)}`;
  say(`frame cost, ${name} (last ${frames} frames): browser ${both(web)}`);
  if (nat.mean.length) {
    const ratio = (a, b) => `${(minMedian(a)[0] / minMedian(b)[0]).toFixed(2)}× / ` +
                            `${(minMedian(a)[1] / minMedian(b)[1]).toFixed(2)}×`;
    say(`frame cost, ${name} (last ${frames} frames): native ${both(nat)}; browser vs native: ` +
        `mean ${ratio(web.mean, nat.mean)}, median frame ${ratio(web.median, nat.median)}`);
  }
};
if (wanted('frames')) {
  await frameCost('home screen', 'home.play', 240);
  await frameCost('drive', 'drive.play', 96);
}

// --- CPU at rest on the home screen
if (wanted('cpu')) {
  const { context, page } = await inPage('', () => window.sudrovanFirstPicture !== undefined);
  await page.waitForTimeout(12000);  // the preloader's eight seconds, and a little
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const samples = [];
  for (let i = 0; i < runs; ++i) {
    const t0 = await task(), w0 = Date.now();
    await page.waitForTimeout(4000);
    samples.push(100 * (await task() - t0) / ((Date.now() - w0) / 1000));
  }
  await context.close();
  let line = `CPU at rest, home screen: browser main thread ${fmt(samples, '%', 1)}`;
  const xvfb = spawnSync('sh', ['-c', 'command -v Xvfb']).status === 0;
  if (fs.existsSync(native) && xvfb) {
    const display = ':97';
    const x = spawn('Xvfb', [display, '-screen', '0', '1280x800x24'], { stdio: 'ignore' });
    await new Promise((r) => setTimeout(r, 1000));
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'sudrovan-bench-'));
    const game = spawn(native, ['--data-dir', data], {
      stdio: 'ignore', env: { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'dummy' } });
    await new Promise((r) => setTimeout(r, 12000));
    const ticks = () => {
      const f = fs.readFileSync(`/proc/${game.pid}/stat`, 'utf8').split(') ')[1].split(' ');
      return Number(f[11]) + Number(f[12]);
    };
    const hz = Number(spawnSync('getconf', ['CLK_TCK']).stdout.toString()) || 100;
    const nat = [];
    for (let i = 0; i < runs; ++i) {
      const t0 = ticks(), w0 = Date.now();
      await new Promise((r) => setTimeout(r, 4000));
      nat.push(100 * ((ticks() - t0) / hz) / ((Date.now() - w0) / 1000));
    }
    game.kill();
    x.kill();
    fs.rmSync(data, { recursive: true, force: true });
    line += `, native window process ${fmt(nat, '%', 1)}`;
  }
  say(line);
}

// --- late frames in whole games
for (const vehicle of wanted('games') ? option('--vehicles', '1,5').split(',') : []) {
  const v = ['1/Up/police/1/3', '2/Up/police/2/3', '3/Up/police/1/3', '4/Up/fire/3/1',
             '5/Down/fire/2/1', '6/Down/fire/3/1', '7/Down/medical/1/2', '8/Down/medical/3/2'][vehicle - 1]
    .split('/');
  const sets = ['vehicle', 'page', 'service', 'wrong', 'right'].map((k, i) => `&set=${k}=${v[i]}`).join('');
  const { context, page, lines } = await inPage(`?script=e2e/whole_game.play${sets}&seed=1&render=1`,
    () => /^exit \d+$/.test(document.title));
  const frames = lines.find((l) => l.startsWith('frames: '));
  say(`whole game, vehicle ${vehicle} (${await page.title()}): ${frames || 'no frame figures'}`);
  // Which frames were late (frame number and step), the heaviest, the most drawn ahead.
  for (const l of lines.filter((l) => /^(late frames|heaviest frames|most work in one)/.test(l)))
    say(`  ${l}`);
  await context.close();
}

await browser.close();
server.close();
fs.writeFileSync(path.join(checkout, 'build/web/bench.txt'), `${report.join('\n')}\n`);
