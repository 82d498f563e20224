// Serves the built site (build/web/site) the way a web host would: gzip where the browser takes
// it, the right types for wasm and the manifest, and no caching headers, so the service worker
// alone decides what a phone keeps. Bound to 127.0.0.1 unless another address is asked for.
// Usage: node apps/web/serve.mjs SITE [--host ADDRESS] [--port PORT]   (port 0 picks a free one)
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { createGzip } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

export function startServer(site, { host = '127.0.0.1', port = 0 } = {}) {
  const root = path.resolve(site);
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const relative = decodeURIComponent(url.pathname).replace(/\/$/, '/index.html');
    const file = path.join(root, path.normalize(relative));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    let stat;
    try {
      stat = await fs.stat(file);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' };
    const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] ?? '') && !file.endsWith('.png');
    if (gzip) {
      headers['Content-Encoding'] = 'gzip';
    } else {
      headers['Content-Length'] = stat.size;
    }
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    const stream = createReadStream(file);
    (gzip ? stream.pipe(createGzip()) : stream).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? args[at + 1] : fallback;
  };
  const site = args[0];
  if (!site) {
    console.error('usage: node serve.mjs SITE [--host ADDRESS] [--port PORT]');
    process.exit(2);
  }
  const host = option('--host', '127.0.0.1');
  const server = await startServer(site, { host, port: Number(option('--port', '8080')) });
  const { port } = server.address();
  console.log(`Flipstep is served at http://${host.includes(':') ? `[${host}]` : host}:${port}/`);
}
