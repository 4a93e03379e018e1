// Where the page's main thread spends its time at rest on the home screen: Chromium's own sampling
// profiler over the DevTools protocol, summed by function (self time) and by what calls into it.
// Names of wasm functions need a page linked with them:
//   scripts/web/in-root.sh emcmake cmake -S . -B build/webprof -G Ninja -DCMAKE_BUILD_TYPE=Release \
//     -DSUDROVAN_PLATFORM=browser -DSUDROVAN_WEB_SYSROOT=$HOME/.cache/sudrovan-web/sysroot \
//     -DSUDROVAN_WEB_FONTS=/usr/share/fonts -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
//   scripts/web/in-root.sh cmake --build build/webprof -- -j6
//   node bench/web/profile.mjs [--page build/webprof/page] [--seconds 8] [--top 40]
//                              [--tree-floor MS-PER-S] [--script bench/drive.play]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../scripts/web/serve.mjs';
import { launchChromium } from '../../scripts/web/chromium.mjs';

const checkout = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i < 0 ? fallback : args[i + 1];
};
const pageDir = path.resolve(checkout, option('--page', 'build/webprof/page'));
const top = Number(option('--top', '40'));

// --script bench/drive.play: the whole of a script played by the page's harness (render=1) instead.
const script = option('--script', '');

const server = await serve({ pageDir, port: 0 });
const browser = await launchChromium();
const context = await browser.newContext({ viewport: { width: 1280, height: 768 } });
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
await cdp.send('Performance.enable');
const task = async () => (await cdp.send('Performance.getMetrics')).metrics
  .find((m) => m.name === 'TaskDuration').value;
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
const origin = `http://127.0.0.1:${server.address().port}`;
let t0, w0 = Date.now(), seconds = Number(option('--seconds', '8'));
if (script) {
  t0 = await task();
  await cdp.send('Profiler.start');
  await page.goto(`${origin}/index.html?script=${script}&seed=1&render=1`);
  await page.waitForFunction(() => /^exit \d+$/.test(document.title), null,
                             { polling: 100, timeout: 600000 });
  seconds = (Date.now() - w0) / 1000;
} else {
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => window.sudrovanFirstPicture !== undefined, null, { polling: 50 });
  await page.waitForTimeout(12000);  // past the preloader
  t0 = await task();
  await cdp.send('Profiler.start');
  await page.waitForTimeout(seconds * 1000);
}
const { profile } = await cdp.send('Profiler.stop');
const busy = await task() - t0;
await context.close();
await browser.close();
server.close();

// Self time by node, then by function name; inclusive time by name (each sample counted once per
// name on its stack).
const byId = new Map(profile.nodes.map((n) => [n.id, n]));
const parent = new Map();
for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const label = (n) => {
  const f = n.callFrame;
  const where = f.url ? path.basename(f.url) : '';
  return `${f.functionName || '(anonymous)'}${where ? ` [${where}]` : ''}`;
};
const self = new Map(), inclusive = new Map();
let total = 0;
for (let i = 0; i < profile.samples.length; ++i) {
  const dt = (profile.timeDeltas[i + 1] ?? profile.timeDeltas[i]) / 1000;  // ms
  total += dt;
  let n = byId.get(profile.samples[i]);
  self.set(label(n), (self.get(label(n)) || 0) + dt);
  const seen = new Set();
  for (; n; n = byId.get(parent.get(n.id))) {
    const l = label(n);
    if (seen.has(l)) continue;
    seen.add(l);
    inclusive.set(l, (inclusive.get(l) || 0) + dt);
  }
}
const idle = self.get('(idle)') || 0;
const perSecond = (ms) => `${(ms / seconds).toFixed(2)} ms/s`;
console.log(`profiled ${seconds} s: main thread busy ${(100 * busy / seconds).toFixed(1)} % ` +
            `(TaskDuration); samples ${(total - idle).toFixed(0)} ms not idle of ${total.toFixed(0)}`);
const show = (title, map) => {
  console.log(`\n${title}`);
  const rows = [...map].filter(([l]) => l !== '(idle)' && l !== '(root)')
    .sort((a, b) => b[1] - a[1]).slice(0, top);
  for (const [l, ms] of rows) console.log(`  ${perSecond(ms).padStart(12)}  ${l}`);
};
show('self time', self);
show('inclusive time', inclusive);

// The call tree from the frame loop down, merged by name along each path.
const tree = { ms: 0, kids: new Map() };
for (let i = 0; i < profile.samples.length; ++i) {
  const dt = (profile.timeDeltas[i + 1] ?? profile.timeDeltas[i]) / 1000;
  const chain = [];
  for (let n = byId.get(profile.samples[i]); n; n = byId.get(parent.get(n.id))) chain.push(label(n));
  chain.reverse();
  let node = tree;
  node.ms += dt;
  for (const l of chain) {
    if (!node.kids.has(l)) node.kids.set(l, { ms: 0, kids: new Map() });
    node = node.kids.get(l);
    node.ms += dt;
  }
}
const floor = Number(option('--tree-floor', '1')) * seconds;
console.log(`\ncall tree (>= ${floor / seconds} ms/s)`);
const walk = (node, depth) => {
  for (const [l, kid] of [...node.kids].sort((a, b) => b[1].ms - a[1].ms)) {
    if (kid.ms < floor || l === '(idle)') continue;
    console.log(`  ${perSecond(kid.ms).padStart(12)}  ${'  '.repeat(depth)}${l.replace(/\(.*\) \[/, '() [').slice(0, 110)}`);
    walk(kid, depth + 1);
  }
};
walk(tree, 0);
