// serve.js -- a static web server on 127.0.0.1 for the web build: node tests/web/serve.js ROOT
// [PORT] [/PATH=DIR ...]. Prints the address; port 0 takes a free one. Sends .wasm with its own
// type, so the browser compiles it while it downloads.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8', '.png': 'image/png', '.demo': 'application/octet-stream',
};

function serve(root, port, mounts) {
  const places = [['/', path.resolve(root)]];
  for (const [prefix, dir] of Object.entries(mounts || {})) places.unshift([prefix.replace(/\/?$/, '/'), path.resolve(dir)]);
  const server = http.createServer(function (request, response) {
    let name;
    try { name = decodeURIComponent(new URL(request.url, 'http://x').pathname); } catch (e) { name = null; }
    const place = name && places.find(function (p) { return name.startsWith(p[0]); });
    let file = place && path.join(place[1], name.slice(place[0].length));
    // Nothing outside the folders served.
    if (!file || !(file + path.sep).startsWith(place[1] + path.sep) && file !== place[1]) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, function (error, stat) {
      if (!error && stat.isDirectory()) file = path.join(file, 'index.html');
      fs.readFile(file, function (readError, bytes) {
        if (readError) { response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found'); return; }
        response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                                 'Cache-Control': 'no-cache'});
        response.end(bytes);
      });
    });
  });
  return new Promise(function (resolve) {
    server.listen(port, '127.0.0.1', function () { resolve(server); });
  });
}

module.exports = {serve};

if (require.main === module) {
  const [root, port = '8027', ...rest] = process.argv.slice(2);
  if (!root) { console.error('usage: serve.js ROOT [PORT] [/PATH=DIR ...]'); process.exit(2); }
  const mounts = Object.fromEntries(rest.map(function (m) { return m.split('='); }));
  serve(root, Number(port), mounts).then(function (server) {
    console.log('Hunter\'s Trail is served at http://127.0.0.1:' + server.address().port + '/ (Ctrl+C stops it)');
  });
}
