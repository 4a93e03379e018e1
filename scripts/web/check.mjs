// Plays end-to-end scripts in the page, in Debian's headless Chromium driven by playwright-core,
// and compares each run's exit code with the native one's (0: every expect and until held).
//   node scripts/web/check.mjs [--jobs N] [SCRIPT...]     SCRIPT relative to tests/e2e
// Runs of a script whose first line is "# for NAMES in RUNS" are made as CTest makes them. With no
// script: the smoke test, the eight whole games and the privacy scripts, all on the program this
// Chromium picks (the SIMD one), and the smoke test once more on the plain one (`&simd=0`), the one
// a browser without wasm SIMD runs.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';
import { launchChromium } from './chromium.mjs';

const checkout = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
let jobs = Math.max(1, Math.min(4, os.cpus().length - 1));
const jobsAt = args.indexOf('--jobs');
if (jobsAt >= 0) jobs = Math.max(1, Number(args.splice(jobsAt, 2)[1]) || 1);
const scripts = args.length ? args
  : ['smoke.play', 'whole_game.play', 'privacy_offline.play', 'served/privacy_window.play'];

// The runs of one script: [{ name, sets: ['k=v', ...] }], as tests/CMakeLists.txt names them.
function runsOf(script) {
  const text = fs.readFileSync(path.join(checkout, 'tests/e2e', script), 'utf8');
  const base = script.replace(/\.play$/, '').replace(/^served\//, '');
  const header = /^# for ([A-Za-z_][A-Za-z0-9_/]*) in (.+)$/.exec(text.split('\n')[0]);
  if (!header) return [{ name: base, script, sets: [] }];
  const keys = header[1].split('/');
  let runs = header[2].trim();
  const range = /^(\d+)\.\.(\d+)$/.exec(runs);
  runs = range
    ? Array.from({ length: Number(range[2]) - Number(range[1]) + 1 }, (_, i) => String(Number(range[1]) + i))
    : runs.split(/\s+/);
  return runs.map((run) => {
    const values = run.split('/');
    return { name: `${base}.${values[0]}`, script, sets: keys.map((k, i) => `${k}=${values[i]}`) };
  });
}

const runs = scripts.flatMap(runsOf);
if (!args.length) runs.push({ name: 'smoke.plain', script: 'smoke.play', sets: [], plain: true });
const server = await serve({ pageDir: path.join(checkout, 'build/web/page'), port: 0 });
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launchChromium();
const timeoutMs = 20 * 60 * 1000;

async function play(run) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  const query = new URLSearchParams({ script: `e2e/${run.script}`, seed: '1' });
  for (const s of run.sets) query.append('set', s);
  if (run.script.startsWith('served/')) query.set('privacy-url', `${origin}/privacy.html`);
  if (/^appshell_/.test(path.basename(run.script))) query.set('simulate-services', '1');
  if (run.plain) query.set('simd', '0');
  const started = Date.now();
  let code = null, program = '?';
  try {
    await page.goto(`${origin}/index.html?${query}`);
    await page.waitForFunction(() => /^exit \d+$/.test(document.title), null,
                               { timeout: timeoutMs, polling: 250 });
    code = Number((await page.title()).slice(5));
    program = await page.evaluate(() => window.sudrovanProgram);
    // A run meant for the plain program that got the other one has not tested it.
    if (run.plain && program !== 'sudrovan') {
      lines.push(`driver: ran ${program}, not the plain program`);
      code = null;
    }
  } catch (e) {
    lines.push(`driver: ${e.message.split('\n')[0]}`);
  }
  await context.close();
  return { run, code, program, seconds: (Date.now() - started) / 1000, lines };
}

let failed = 0;
const queue = [...runs];
const results = [];
await Promise.all(Array.from({ length: Math.min(jobs, queue.length) }, async () => {
  while (queue.length) {
    const run = queue.shift();
    const result = await play(run);
    results.push(result);
    const ok = result.code === 0;
    if (!ok) failed += 1;
    console.log(`web e2e.${run.name}: ${ok ? 'passed' : `FAILED (exit ${result.code ?? 'none'})`}` +
                ` in ${result.seconds.toFixed(1)} s (${result.program})`);
    if (!ok) for (const line of result.lines.slice(-30)) console.log(`    ${line}`);
  }
}));
await browser.close();
server.close();
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
