#!/usr/bin/env python3
"""A TCP proxy on loopback that delays every chunk by a fixed time in each
direction, as a link to a distant server would (a VPN to head office).

    bench/delay_proxy.py LISTEN_PORT TARGET_HOST TARGET_PORT DELAY_MS [TURNS_FILE]

Order is kept per direction; throughput is not limited. Prints "ready" on
stdout once it listens; stops on SIGTERM. With TURNS_FILE, each connection
appends the number of its round trips when it ends: the times the client
spoke after the server (or first), counted from the traffic itself, so a
loaded machine cannot blur it as it blurs timings.
"""
import asyncio
import signal
import sys


async def pump(reader, writer, delay, turns=None):
    loop = asyncio.get_running_loop()
    queue = asyncio.Queue()

    async def deliver():
        while True:
            due, data = await queue.get()
            if data is None:
                break
            wait = due - loop.time()
            if wait > 0:
                await asyncio.sleep(wait)
            writer.write(data)
            await writer.drain()
        writer.close()

    sender = asyncio.create_task(deliver())
    try:
        while True:
            data = await reader.read(65536)
            if not data:
                break
            if turns is not None:
                turns.speak()
            queue.put_nowait((loop.time() + delay, data))
    finally:
        queue.put_nowait((0, None))
        await sender


class Turns:
    """Round trips of one connection: the client speaking after the server."""

    def __init__(self):
        self.count = 0
        self.client_last = False

    def speak(self):
        if not self.client_last:
            self.count += 1
        self.client_last = True

    def answer(self):
        self.client_last = False


class Answers:
    def __init__(self, turns):
        self.turns = turns

    def speak(self):
        self.turns.answer()


async def main():
    listen, host, port, delay_ms = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
    delay = delay_ms / 1000.0
    turns_file = sys.argv[5] if len(sys.argv) > 5 else None

    async def handle(client_reader, client_writer):
        try:
            server_reader, server_writer = await asyncio.open_connection(host, port)
        except OSError:
            client_writer.close()
            return
        turns = Turns()
        await asyncio.gather(pump(client_reader, server_writer, delay, turns),
                             pump(server_reader, client_writer, delay, Answers(turns)),
                             return_exceptions=True)
        if turns_file:
            with open(turns_file, "a") as f:
                f.write(f"{turns.count}\n")

    server = await asyncio.start_server(handle, "127.0.0.1", int(listen))
    stop = asyncio.Event()
    asyncio.get_running_loop().add_signal_handler(signal.SIGTERM, stop.set)
    print("ready", flush=True)
    async with server:
        await stop.wait()


if __name__ == "__main__":
    asyncio.run(main())
