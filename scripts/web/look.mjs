// Plays the page as a person would, with the mouse on a desktop-sized window and with touch on a
// tablet-sized one (Chromium's touch emulation, two device pixels to the CSS pixel), and takes
// screenshots along the way into build/web/look/: the home screen, the vehicle chooser, the first
// washing step with foam on it, and the page again after a reload (the store still there).
//   node scripts/web/look.mjs      (the page built: scripts/web/play --build)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';
import { launchChromium } from './chromium.mjs';

const checkout = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const out = path.join(checkout, 'build/web/look');
fs.mkdirSync(out, { recursive: true });
const server = await serve({ pageDir: path.join(checkout, 'build/web/page'), port: 0 });
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launchChromium();

const devices = {
  mouse: { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 },
  touch: { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true,
           isMobile: true },
};

for (const [name, device] of Object.entries(devices)) {
  const context = await browser.newContext({ ...device, acceptDownloads: true });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(`${origin}/index.html?privacy-url=${encodeURIComponent(`${origin}/privacy.html`)}`);
  await page.waitForFunction(() => window.sudrovanFirstPicture !== undefined, null, { timeout: 60000 });
  await page.screenshot({ path: path.join(out, `${name}-0-preloader.png`) });
  await page.waitForTimeout(11000);
  // Stage pixels (1280 × 768) to the page's, exact fit.
  const { width, height } = device.viewport;
  const at = (x, y) => [(x * width) / 1280, (y * height) / 768];
  const press = async (x, y) => {
    const [px, py] = at(x, y);
    if (device.hasTouch) await page.touchscreen.tap(px, py);
    else await page.mouse.click(px, py);
    await page.waitForTimeout(300);
  };
  await page.screenshot({ path: path.join(out, `${name}-1-home.png`) });
  await press(640, 380);  // play
  await page.waitForTimeout(2500);
  await page.screenshot({ path: path.join(out, `${name}-2-chooser.png`) });
  await press(948, 560);  // the fire engine
  await page.waitForTimeout(800);
  await press(1160, 660);  // on
  await page.waitForTimeout(3000);
  await page.screenshot({ path: path.join(out, `${name}-3-first-step.png`) });
  // A rub across the vehicle with the sponge: one pointer, pressed and moved.
  const [sx, sy] = at(300, 400);
  if (device.hasTouch) {
    const cdp = await context.newCDPSession(page);
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
    await touch('touchStart', sx, sy);
    for (let i = 1; i <= 40; ++i) {
      await touch('touchMove', sx + i * 16 * (width / 1280), sy + Math.sin(i / 3) * 60);
      await page.waitForTimeout(30);
    }
    await touch('touchEnd', 0, 0);
  } else {
    await page.mouse.move(sx, sy);
    await page.mouse.down();
    for (let i = 1; i <= 40; ++i) {
      await page.mouse.move(sx + i * 16, sy + Math.sin(i / 3) * 60);
      await page.waitForTimeout(30);
    }
    await page.mouse.up();
  }
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(out, `${name}-4-rubbed.png`) });
  const before = await page.evaluate(() => Module.FS.readdir('/data').join(' '));
  await page.reload();
  await page.waitForFunction(() => window.sudrovanFirstPicture !== undefined, null, { timeout: 60000 });
  const after = await page.evaluate(() => Module.FS.readdir('/data').join(' '));
  const privacy = await page.evaluate(() => {
    try { return Module.FS.stat('/data/tavi/privacy.ptx').size; } catch { return 0; }
  });
  console.log(`${name}: data before the reload [${before}], after [${after}], privacy cache ${privacy} bytes`);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return `${c.width}x${c.height} device pixels for ${c.clientWidth}x${c.clientHeight} CSS pixels`;
  });
  console.log(`${name}: canvas ${canvas}`);
  fs.writeFileSync(path.join(out, `${name}-console.txt`), `${lines.join('\n')}\n`);
  await context.close();
}
await browser.close();
server.close();
console.log(`screenshots in ${out}`);
