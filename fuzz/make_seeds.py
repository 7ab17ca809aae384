#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora, corpus/<target>/, from the game
folders of a build (python3 fuzz/make_seeds.py BUILD-DIR) and from inputs
laid out here by hand. The seeds are kept in the repository; this says how
they were made, and makes them again when a format changes."""
import json
import os
import random
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def write(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def parts(*chunks):
    """The parts format of input_parts.h: a 2-byte length and the bytes."""
    return b''.join(struct.pack('>H', len(c)) + c for c in chunks)


def records(game):
    """The records of DISK1.PIX by picture number, cut at the next record."""
    index = read(os.path.join(game, 'vexal4'))
    disk = read(os.path.join(game, 'DISK1.PIX'))
    starts = {}
    for number in range(32):
        entry = index[4 * number:4 * number + 4]
        if entry[3] == 0:
            starts[number] = entry[0] | entry[1] << 8 | entry[2] << 16
    ends = sorted(set(starts.values())) + [len(disk)]
    return {n: disk[s:min(e for e in ends if e > s)] for n, s in starts.items()}


def memory(layout):
    """A memory image from address 0: the register file, then the tables."""
    size = max(address + len(data) for address, data in layout)
    image = bytearray(size)
    for address, data in layout:
        image[address:address + len(data)] = data
    return bytes(image)


def registers(**values):
    """The register file with the low words given, as (address, bytes)."""
    file = bytearray(64)
    names = ['d%d' % i for i in range(8)] + ['a%d' % i for i in range(8)]
    for name, value in values.items():
        struct.pack_into('>I', file, 4 * names.index(name), value)
    return (0, bytes(file))


def entries(*words):
    """Dictionary entries, the last byte of each with bit 7 set."""
    out = b''
    for word in words:
        out += word[:-1].encode() + bytes([ord(word[-1]) | 0x80])
    return out


def main(build):
    hello = os.path.join(build, 'games', 'hello')
    demo = os.path.join(build, 'games', 'demo')
    keys_game = os.path.join(build, 'test-games', 'keys')

    # The picture decoder: a byte for the layout (1: title), then the record.
    write('picture_record', 'hello-title', b'\x01' + records(hello)[30])
    demo_records = records(demo)
    write('picture_record', 'demo-window', b'\x00' + demo_records[min(demo_records)])
    write('picture_record', 'demo-title', b'\x01' + demo_records[30])

    # The message decoder: calls, VEXAL2, VEXAL3.
    calls = b''.join(struct.pack('>HB', n, 0) for n in range(24)) + struct.pack('>HB', 3, 1)
    for name, game in (('hello', hello), ('keys', keys_game), ('demo', demo)):
        write('message_decoder', name,
              parts(calls, read(os.path.join(game, 'VEXAL2')), read(os.path.join(game, 'VEXAL3'))))
    write('message_decoder', 'short-tree', parts(calls, read(os.path.join(hello, 'VEXAL2'))[:200], b'\x55' * 40))

    # The dictionary matcher: the word, the dictionary of two sections, the
    # synonyms, the filter strings and the required values.
    word, dictionary, out, synonyms, strings, required = 0x100, 0x140, 0x200, 0x300, 0x340, 0x380
    tables = [
        registers(a6=word, a3=dictionary, a2=out, d6=0, d2=0, a5=synonyms, a0=strings, a1=required),
        (word, b'PICK UP THE KEEPER\'S LAMP\0'),
        (dictionary, entries('GET', 'PICK_UP', 'PICK') + b'\x82' + entries('LAMP', 'KEEPER') + b'\x81'),
        (synonyms, struct.pack('>HH', 0x0021, 0x0040)),
        (strings, b'\x04\x05\0\x06\0'),
        (required, struct.pack('>HHH', 4, 6, 0)),
    ]
    write('dictionary_matcher', 'phrase', b'\x00' + memory(tables))
    write('dictionary_matcher', 'phrase-repeated', b'\x01' + memory(tables))
    tables[0] = registers(a6=word, a3=dictionary, a2=out, d6=5, d2=3, a5=synonyms, a0=strings, a1=required)
    tables[1] = (word, b'LAMP\0')
    write('dictionary_matcher', 'word', b'\x00' + memory(tables))

    # The object services: a byte (bits 1-3 the service), the table base,
    # then memory: eight records linked into a chain, a string list and a
    # word list.
    base, string_list, word_list = 0x200, 0x400, 0x480
    chain = b''.join(bytes([0, 0, 0, 0, 0, 0, 1, 0]) + struct.pack('>H', (n + 1) % 8) + b'\0' * 4
                     for n in range(8))
    objects = [
        registers(d0=5, d2=7, d3=1, d4=6, d5=0, a0=base + 3, a1=string_list, a3=0x1000),
        (base, chain),
        (string_list, b'north\0south\0east\0west\0'),
        (word_list, entries('north', 'south', 'east', 'west')),
    ]
    image = memory(objects)
    for service in range(8):
        write('object_services', 'service-%d' % service, bytes([service << 1]) + struct.pack('>H', base) + image)
    write('object_services', 'repeated', b'\x05' + struct.pack('>H', base) + image[:200])

    # The key-script parser.
    write('key_script', 'walkthrough', read(os.path.join(ROOT, 'games', 'demo', 'walkthrough.keys')))
    write('key_script', 'named-keys',
          b'look\n{ANYKEY}\nnorth{NOENTER}\n{ENTER}\n{ESC}{F3}{LEFT}{RIGHT}{HOME}{END}{DEL}{BKSP}x\n'
          b'{CTRL-LEFT}{CTRL-RIGHT}{UP}{DOWN}{TAB}{F5}{F6}{F7}{F8}{F9}\n{{braces}}\r\n')

    # --json's commands: the walkthrough as lines, keys, player commands and
    # lines that are none, for waits that alternate between keys and lines.
    walkthrough = read(os.path.join(ROOT, 'games', 'demo', 'walkthrough.keys')).decode().splitlines()
    commands = ''.join(json.dumps({'type': 'line', 'text': line}) + '\n' for line in walkthrough)
    write('json_session', 'walkthrough', b'\x55' + commands.encode())
    write('json_session', 'kinds',
          b'\x01{"type":"key","key":"x"}\n{"type":"key","key":"F3"}\n{"type":"command","name":"undo"}\n'
          b'{"type":"line","text":"\\\\look"}\n\n  \ntake lamp\n{"type":"line"}\n{"type":"key","key":"F99"}\n'
          b'[1,2]\n{"type":7}\n{"type":"line","text":"a\\nb"}\n\xff\xfe\r\n')

    # The message compiler.
    write('message_source', 'hello', read(os.path.join(ROOT, 'games', 'hello', 'messages.txt')))
    write('message_source', 'keys', read(os.path.join(ROOT, 'tests', 'tools', 'keys_game_messages.txt')))
    write('message_source', 'escapes',
          b'# marks and escapes\n[0]\nA^B @ C_D@\n[3]  # a comment\n{SP}x{SP}\ny\\\nz\n'
          b'[12]\n{NL}{TAB}{35}{{}{126}\n[1551]\n{91}2]\n')

    # The picture manifest.
    write('picture_manifest', 'hello', read(os.path.join(ROOT, 'games', 'hello', 'pictures.txt')))
    write('picture_manifest', 'demo', read(os.path.join(ROOT, 'games', 'demo', 'pictures.txt')))
    write('picture_manifest', 'options',
          b'0    1     window  hall.png\n7    2     window  "the cellar.png"   dither\n'
          b'12   1,2   window  art/well.png       pairs=64\n30   1     title   title.png  # the title\n')

    # Save and load: operations (kind, A0, A1, D1), the faults, memory.
    def op(kind, name, a0=0x3000, a1=0x4000, d1=0x100):
        return struct.pack('>BHHH', kind | name << 2, a0, a1, d1)
    save, load, drive_s = 0, 1, 2
    operations = (op(save, 0) + op(load, 1) + op(save, 3, d1=0x20) + op(load, 3, a1=0x5000)
                  + op(save | drive_s, 2) + op(load | drive_s, 0) + op(load, 6) + op(save, 4) + op(save, 5)
                  + op(save, 0, a1=0xFFF0, d1=0x40) + op(load, 0, a1=0xFFE0, d1=0x80))
    rng = random.Random(2026)
    block = bytes(rng.randrange(256) for _ in range(0x200))
    write('saved_games', 'no-faults', parts(operations, b'', b'\x01' + block))
    write('saved_games', 'faults', parts(operations, bytes([0, 0xC3, 0, 0, 0xF0, 0, 0, 0, 0xD0, 0, 0, 0, 0xE8]),
                                         b'\x01' + block))
    write('saved_games', 'raw-names', parts(op(save, 7, a0=0x100, a1=0x180) + op(load, 7, a0=0x100, a1=0x200),
                                            b'', b'\x00' + b'\0' * 0x100 + b'SAVED\0' + block[:0x100]))

    # The whole player: settings, the six game files, the key script, faults.
    def game(folder, names=('VEXAL1', 'VEXAL2', 'VEXAL3', 'vexal4', 'DISK1.PIX', 'DISK2.PIX')):
        return [read(os.path.join(folder, n)) if os.path.exists(os.path.join(folder, n)) else b'' for n in names]
    hello_files = game(hello)
    hello_files[5] = b''  # the title is on both disks; one copy is enough
    write('player', 'hello', parts(b'\x00\x00\x07', *hello_files, b'hello\nquit\n', b''))
    write('player', 'hello-text', parts(b'\x0a\x12\x34', *hello_files, b'hello\n', b'\0\0\0\xc1'))
    keys_files = game(keys_game)[:4]
    write('player', 'keys-game', parts(b'\x04\x00\x01', *keys_files, b'', b'',
                                       b'hello\n{F5}{F9}\nsave\nrestore\n{ESC}\nquit\n', b''))
    program = bytearray(rng.randrange(256) for _ in range(2048))
    for at in range(0, len(program) - 1, 8):
        program[at] = 0xA0 + rng.randrange(16)
        program[at + 1] = (0xED + rng.randrange(20)) & 0xFF
    write('player', 'random-services', parts(b'\x00\x00\x02', bytes(program), hello_files[1], hello_files[2],
                                             hello_files[3], hello_files[4], b'', b'x\ny\n', b''))


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit('usage: make_seeds.py BUILD-DIR (a build with its game folders, such as build)')
    main(sys.argv[1])
