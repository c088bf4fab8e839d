#!/usr/bin/env python3
"""A loopback update service for trying qdUpdate by hand.

Serves the files of a folder on http://127.0.0.1:PORT/upclients.php with the
updater's four form posts: the file list (every file with its MD5), a file's
MD5, its change text (a fixed line) and its content. Not a real service: no
client lists, no sign-in, no TLS.

    tools/try-update-service.py FOLDER [PORT]
"""
import hashlib
import http.server
import os
import sys
import urllib.parse

folder = sys.argv[1]
port = int(sys.argv[2]) if len(sys.argv) > 2 else 8765


def served():
    names = {}
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            path = os.path.join(root, name)
            names[os.path.relpath(path, folder).replace(os.sep, '/')] = path
    return names


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.0'

    def do_POST(self):
        length = int(self.headers.get('Content-Length', 0))
        fields = dict(urllib.parse.parse_qsl(self.rfile.read(length).decode('cp1251', 'replace')))
        files = served()
        name = fields.get('exe', '')
        content = lambda n: open(files[n], 'rb').read() if n in files else b''
        if 'version' in fields:
            body = ''.join('%s [lastmd5=%s]\n' % (n, hashlib.md5(content(n)).hexdigest()) for n in files).encode()
        elif 'md5' in fields:
            body = hashlib.md5(content(name)).hexdigest().encode()
        elif 'text' in fields:
            body = 'Нова версия'.encode('cp1251')
        else:
            body = content(name)
        self.send_response(200)
        self.send_header('Content-Type', 'text/plain; charset=windows-1251')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, fmt, *args):
        sys.stderr.write('%s\n' % (fmt % args))


print('update service: http://127.0.0.1:%d/upclients.php serving %s' % (port, folder))
http.server.HTTPServer(('127.0.0.1', port), Handler).serve_forever()
