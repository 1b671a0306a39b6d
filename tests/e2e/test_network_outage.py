"""A network match on a bad link lives through an outage. Through a relay that delays each packet
150 ms ± 50 ms each way and loses 15 %, the link is cut for 3 s, and after it one reliable packet
of the host's is lost five more times, as bad luck on such a link would have it: over the next
45 s neither side says "connection lost", and both stay in the match while their keys play on.
Then ESC on the host reaches the joiner as "Rover 1 left" despite the loss, and both end on one
digest."""

import time

import harness
import netplay
from harness import check

TIME_LIMIT = 150
OUTAGE_SECONDS = 3.0
# Every sending of that packet lost, the outage's included: six in a row.
STUBBORN_LOSSES = 6
# Past the moment a retry that waits twice as long each time would end the link: its sixth
# sending some 17 s in, the link given up 16 s after that.
WATCH_SECONDS = 45.0
LEFT_SECONDS = 8.0


def test(session):
    port = netplay.free_udp_port()
    relay = netplay.Relay(port, delay=0.15, jitter=0.05, loss=0.15, seed=3)
    try:
        first, second = netplay.play_pair(session, port, join_port=relay.port)
        first.keys("q", "d", "q", delay_ms=40)
        second.keys("i", "k", "i", delay_ms=40)
        relay.outage(OUTAGE_SECONDS, then_lose=STUBBORN_LOSSES)
        cut_at = time.monotonic()
        volley = 0
        while time.monotonic() - cut_at < WATCH_SECONDS:
            for game in (first, second):
                check(game.process.poll() is None and "connection lost" not in game.stdout(),
                      "a side gave up %.1f s after the outage began:\n%s\n%s"
                      % (time.monotonic() - cut_at, first.stdout(), second.stdout()))
            (first if volley % 2 == 0 else second).keys("q" if volley % 2 == 0 else "i")
            volley += 1
            time.sleep(0.5)
        check(relay.stubborn_done(), "the host never sent one reliable packet %d times"
              % STUBBORN_LOSSES)
        first.keys("Escape")
        check(second.wait_stdout("Rover 1 left", LEFT_SECONDS),
              "the host's ESC did not reach the joiner as its leaving:\n" + second.stdout())
        check(first.wait_exit(10) == 1 and second.wait_exit(10) == 1,
              "ESC did not end both sides with status 1")
        check(first.digest() and first.digest() == second.digest(),
              "the sides ended on different digests:\n%s\n%s" % (first.digest(), second.digest()))
    finally:
        relay.stop()


if __name__ == "__main__":
    harness.run(test, TIME_LIMIT)
