// Serves the page (build/web/page), the play scripts (tests/e2e as /e2e/, bench/web as /bench/)
// and the privacy page the served scripts expect (/privacy.html) over HTTP.
//   node scripts/web/serve.mjs [--host 127.0.0.1] [--port 8024] [PAGE-DIR]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const checkout = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.json': 'application/json',
  '.play': 'text/plain; charset=utf-8',
};

// Where a request's path is answered from; null outside the served folders.
function fileFor(pageDir, urlPath) {
  const clean = path.posix.normalize(decodeURIComponent(urlPath));
  if (clean.includes('\0')) return null;
  const roots = [
    ['/e2e/', path.join(checkout, 'tests/e2e')],
    ['/bench/', path.join(checkout, 'bench/web')],
    ['/privacy.html', path.join(checkout, 'tests/data/privacy/policy.html')],
    ['/', pageDir],
  ];
  for (const [prefix, root] of roots) {
    if (clean === prefix && !prefix.endsWith('/')) return root;
    if (!prefix.endsWith('/') || !clean.startsWith(prefix)) continue;
    const rest = clean.slice(prefix.length) || 'index.html';
    const file = path.join(root, rest);
    return file.startsWith(root) ? file : null;
  }
  return null;
}

export function serve({ pageDir, host = '127.0.0.1', port = 8024 }) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://page');
    const file = fileFor(pageDir, url.pathname);
    fs.stat(file || '', (error, stat) => {
      if (!file || error || !stat.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' });
        response.end('not here\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') response.end();
      else fs.createReadStream(file).pipe(response);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    if (i < 0) return fallback;
    const [value] = args.splice(i, 2).slice(1);
    return value;
  };
  const host = option('--host', '127.0.0.1');
  const port = Number(option('--port', '8024'));
  const pageDir = path.resolve(args[0] || path.join(checkout, 'build/web/page'));
  const server = await serve({ pageDir, host, port });
  const { port: bound } = server.address();
  const shown = host === '0.0.0.0' ? 'THIS-MACHINE' : host;
  console.log(`Sudrovan is served at http://${shown}:${bound}/ (Ctrl-C stops it)`);
}
