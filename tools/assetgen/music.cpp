/*
 * Writes five pieces of music as MIDI files from short descriptions in code. composePiece picks a
 * Piece, whose sections hold a chord progression, a tune in text form and the numbers of
 * accompaniment patterns. build walks the sections and turns them into events at absolute ticks on
 * seven tracks, and encodeTrack sorts those and writes them with relative times. The length of the
 * piece, summed from the chords beforehand, is shared by the whole process: notes are cut there
 * and the tracks all end there.
 */
#include "music.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace assetgen {

namespace {

constexpr int kTpq = 480;           // ticks per quarter note
constexpr int kBar = 4 * kTpq;      // every piece is in 4/4
constexpr int kEighth = kTpq / 2;
constexpr int kSixteenth = kTpq / 4;
constexpr int kDrums = 9;           // channel 10

// ---------------------------------------------------------------- the file

struct Event {
    // Counted from the start of the piece; encodeTrack turns it into the distance from the event
    // before.
    int tick;
    int order;  // at one tick: note-offs, then set-up events, then note-ons
    std::vector<uint8_t> bytes;
};

// Events may be added in any order of time, since encodeTrack sorts them.
struct Track {
    std::string name;
    std::vector<Event> events;
    void add(int tick, int order, std::vector<uint8_t> b) { events.push_back({tick, order, std::move(b)}); }
    // Adds a note-on and its note-off together, so that no note is left sounding. Rests (pitch
    // -1), empty lengths and notes starting at or after the end are dropped, and a note that runs
    // over the end is cut there.
    void note(int channel, int tick, int length, int pitch, int velocity, int end) {
        if (pitch < 0 || tick >= end || length <= 0) return;
        int off = std::min(tick + length, end);
        // A note-on with velocity 0 means note-off in MIDI, hence the lower limit of 1.
        velocity = std::clamp(velocity, 1, 127);
        add(tick, 2, {uint8_t(0x90 | channel), uint8_t(pitch), uint8_t(velocity)});
        // Order 0 puts the release before a new start at the same tick; otherwise a repeated pitch
        // would be silenced as soon as it began.
        add(off, 0, {uint8_t(0x80 | channel), uint8_t(pitch), 0});
    }
};

// MIDI's variable-length number: seven bits to a byte, highest group first, the top bit set on all
// bytes but the last. The groups come out lowest first, so they are gathered in tmp and emptied
// backwards. 480 is 3 * 128 + 96 and gives 83 60 in hex. Five bytes hold any 32-bit value.
void putVlq(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    tmp[n++] = v & 0x7F;
    while (v >>= 7) tmp[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n--) out.push_back(tmp[n]);
}

void put32be(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
}

// Takes the track by value because it adds the name and sorts; the caller's track stays as it was.
std::vector<uint8_t> encodeTrack(Track t, int end) {
    std::vector<uint8_t> name(t.name.begin(), t.name.end());
    // The name's length is written as a single byte, which is valid up to 127 characters.
    std::vector<uint8_t> meta = {0xFF, 0x03, uint8_t(name.size())};
    meta.insert(meta.end(), name.begin(), name.end());
    t.add(0, 1, meta);
    // The sort must be stable: set-up events that share tick 0 and order 1 then keep the order in
    // which they were added.
    std::stable_sort(t.events.begin(), t.events.end(),
                     [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    std::vector<uint8_t> body;
    int now = 0;
    for (const Event& e : t.events) {
        // Sorted ticks never go backwards, so the difference is never negative before it becomes
        // unsigned.
        putVlq(body, uint32_t(e.tick - now));
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // End of track exactly on the last bar line, so that a repeat is seamless.
    putVlq(body, uint32_t(end - now));
    // Appended by hand, not as an Event, so that it follows even the note-offs that fall on the
    // end tick.
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> out = {'M', 'T', 'r', 'k'};
    // The chunk length leaves out the eight bytes of tag and length, and is known once the body is
    // complete.
    put32be(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// ---------------------------------------------------------------- music

enum Quality { Maj, Min, Dom7, Min7, Maj7, Sus4 };

struct Chord {
    int root;  // MIDI note of the root in the bass octave (36..47)
    Quality q;
    int beats;
};

// Semitones above the root, lowest first. The arpeggio and broken chord patterns pick tones by
// position, so the order is part of the sound.
std::vector<int> chordTones(const Chord& c) {
    switch (c.q) {
    case Maj: return {0, 4, 7};
    case Min: return {0, 3, 7};
    case Dom7: return {0, 4, 7, 10};
    case Min7: return {0, 3, 7, 10};
    case Maj7: return {0, 4, 7, 11};
    case Sus4: return {0, 5, 7};
    }
    // Reached just for a value outside the enum.
    return {0, 4, 7};
}

// Needs a capital A to G in front, as the letter is used as an index unchecked. "F#5" gives 5 + 1
// = 6, and 12 * 6 + 6 = 78; "Bb3" gives 11 - 1 = 10, and 12 * 4 + 10 = 58.
int noteNumber(const std::string& s) {
    // "C5", "F#4", "Bb3"; octave 4 holds middle C (60).
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int n = base[s[0] - 'A'];
    size_t i = 1;
    if (i < s.size() && s[i] == '#') n++, i++;
    else if (i < s.size() && s[i] == 'b') n--, i++;
    int octave = std::atoi(s.c_str() + i);
    return 12 * (octave + 1) + n;
}

struct Note {
    int pitch;   // -1 for a rest
    int ticks;
};

// A melody line: "E5:2 G5:2 R:4", lengths in eighth notes.
std::vector<Note> melody(const std::string& text) {
    std::vector<Note> out;
    std::istringstream in(text);
    std::string tok;
    // Splits at any run of blanks, so the double blanks between bars in the tunes are for the
    // reader alone. "E5:2" becomes pitch 76 for 480 ticks.
    while (in >> tok) {
        size_t colon = tok.find(':');
        std::string p = tok.substr(0, colon);
        int len = std::atoi(tok.c_str() + colon + 1);
        out.push_back({p == "R" ? -1 : noteNumber(p), len * kEighth});
    }
    return out;
}

struct Section {
    std::vector<Chord> chords;
    std::string tune;     // may be empty: no melody
    int bassStyle;        // 0 long roots, 1 driving eighths, 2 root-fifth quarters, 3 octave eighths
    int chordStyle;       // 0 held, 1 eighth stabs, 2 sixteenth arpeggio, 3 broken quarters
    int drumStyle;        // 0 none, 1 soft, 2 pop, 3 rock, 4 dance
    int leadProgram;      // -1 keeps the current lead
    bool harmony;         // a second voice a third below the tune
};

struct Piece {
    const char* name;
    int bpm;
    int leadProgram, padProgram, bassProgram, arpProgram;
    std::vector<Section> sections;
    bool endOnRoot;  // finish with a held chord (for the piece that plays once)
    int tonic;       // pitch class of the key
    bool minor;      // natural minor (with its raised seventh) or major
};

// The scale tone two steps below: a third under the tune, inside the key.
int thirdBelow(int pitch, int tonic, bool minor) {
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int harmonic[7] = {0, 2, 3, 5, 7, 8, 11};
    const int* scaleSteps = minor ? harmonic : major;
    // Semitones above the nearest tonic below, 0 to 11. The second % is there because C++ gives a
    // negative remainder for a pitch below the tonic.
    int rel = ((pitch - tonic) % 12 + 12) % 12;
    int degree = 0;
    // Ends on the highest degree not above the pitch, so a note outside the scale counts as the
    // degree beneath it.
    for (int i = 0; i < 7; ++i)
        if (scaleSteps[i] <= rel) degree = i;
    int target = degree - 2;
    int octave = 0;
    if (target < 0) {
        target += 7;
        octave = -12;
    }
    // Goes down to the tonic and up again to the target. In D minor (tonic 2) F5, 77, has rel 3
    // and degree 2, which gives 77 - 3 + 0 = 74, D5. D5 itself has target -2, wraps to degree 5 an
    // octave lower and gives 74 + 8 - 12 = 70, Bb4.
    return pitch - rel + scaleSteps[target] + octave;
}

// The chords alone set a section's length; the tune has to be written to fit.
int sectionTicks(const Section& s) {
    int beats = 0;
    for (const Chord& c : s.chords) beats += c.beats;
    return beats * kTpq;
}

// Draws one bar on a grid of sixteen steps, starting at tick bar0. The note numbers are those of
// the General MIDI drum map. Crash and fill are left out for styles 0 and 1, so a silent section
// stays silent.
void drumBar(Track& t, int bar0, int style, bool fill, bool crash, int end) {
    auto hit = [&](int beat16, int note, int vel) { t.note(kDrums, bar0 + beat16 * kSixteenth, kSixteenth, note, vel, end); };
    if (crash && style >= 2) hit(0, 49, 100);
    for (int s = 0; s < 16; ++s) {
        bool beat = s % 4 == 0;
        switch (style) {
        case 1:
            if (s == 0 || s == 10) hit(s, 36, 70);
            if (s == 4 || s == 12) hit(s, 37, 60);
            if (beat || s % 4 == 2) hit(s, 42, beat ? 46 : 32);
            break;
        case 2:
            if (s == 0 || s == 8 || s == 10) hit(s, 36, 96);
            if (s == 4 || s == 12) hit(s, 38, 96);
            if (s % 2 == 0) hit(s, 42, beat ? 72 : 52);
            break;
        case 3:
            if (s == 0 || s == 6 || s == 8 || s == 11) hit(s, 36, 104);
            if (s == 4 || s == 12) hit(s, 38, 110);
            // The eighth just before the bar line takes note 46 in place of 42, which leads into
            // the next bar.
            if (s % 2 == 0) hit(s, s == 14 ? 46 : 42, beat ? 80 : 60);
            break;
        case 4:
            if (beat) hit(s, 36, 110);
            if (s == 4 || s == 12) hit(s, 38, 104);
            // Together the two branches strike on all sixteen steps, with the accent note halfway
            // between the beats.
            if (s % 4 == 2) hit(s, 46, 70);
            else hit(s, 42, beat ? 70 : 48);
            break;
        default: break;
        }
        // The fill lies on top of the pattern over the last beat, stepping down through four toms
        // while the velocity climbs 90, 96, 102, 108.
        if (fill && style >= 2 && s >= 12) {
            static const int toms[4] = {50, 48, 47, 45};
            hit(s, toms[s - 12], 90 + (s - 12) * 6);
        }
    }
}

std::vector<uint8_t> build(const Piece& p) {
    // The total must be known before the first note is placed, as it is the limit handed to every
    // note call.
    int end = 0;
    for (const Section& s : p.sections) end += sectionTicks(s);

    Track conductor{"Conductor", {}};
    // MIDI gives tempo as microseconds per quarter note in three bytes. At 96 beats a minute that
    // is 625000, or 09 89 68 in hex.
    uint32_t us = uint32_t(60000000 / p.bpm);
    // Time signature: the second value is a power of two, so 4 and 2 mean 4/4.
    conductor.add(0, 1, {0xFF, 0x58, 0x04, 4, 2, 24, 8});
    conductor.add(0, 1, {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});

    Track lead{"Lead", {}}, harm{"Harmony", {}}, pad{"Chords", {}}, bass{"Bass", {}}, arp{"Arpeggio", {}},
        drums{"Drums", {}};
    // These events have order 1, so they take effect before a note that starts at tick 0. Pan 64
    // is the centre; lead and bass stay there, the chords go to the left, harmony and arpeggio to
    // the right.
    auto setup = [](Track& t, int ch, int program, int volume, int pan) {
        t.add(0, 1, {uint8_t(0xB0 | ch), 7, uint8_t(volume)});
        t.add(0, 1, {uint8_t(0xB0 | ch), 10, uint8_t(pan)});
        t.add(0, 1, {uint8_t(0xB0 | ch), 91, 40});  // a little reverb
        if (program >= 0) t.add(0, 1, {uint8_t(0xC0 | ch), uint8_t(program)});
    };
    setup(lead, 0, p.leadProgram, 108, 64);
    setup(harm, 1, p.leadProgram, 78, 84);
    setup(pad, 2, p.padProgram, 72, 44);
    setup(bass, 3, p.bassProgram, 104, 64);
    setup(arp, 4, p.arpProgram, 66, 90);
    drums.add(0, 1, {uint8_t(0xB0 | kDrums), 7, 100});

    // Both run on across sections: at is the tick where the current section starts, barIndex the
    // bar counted from the start of the piece.
    int at = 0, barIndex = 0;
    for (size_t si = 0; si < p.sections.size(); ++si) {
        const Section& s = p.sections[si];
        // The opening section plays with the program from setup, so a leadProgram given there has
        // no effect. A later change falls after the note-offs and before the note-ons of its tick,
        // and holds until another section changes it.
        if (s.leadProgram >= 0 && at > 0) {
            lead.add(at, 1, {0xC0, uint8_t(s.leadProgram)});
            harm.add(at, 1, {0xC1, uint8_t(s.leadProgram)});
        }
        // Chords, bass and arpeggio follow the progression.
        int t = at;
        for (const Chord& c : s.chords) {
            int len = c.beats * kTpq;
            std::vector<int> tones = chordTones(c);
            int padRoot = c.root + 12;
            // Keeps chord roots within 52 to 63, clear of the bass. C goes from 36 over 48 to 60,
            // while E goes from 40 to 52 and stays.
            if (padRoot < 52) padRoot += 12;
            switch (s.chordStyle) {
            case 0:
                for (int iv : tones) pad.note(2, t, len, padRoot + iv, 64, end);
                break;
            case 1:
                // Sounds on the first eighth and then on the off-beats: 0, 1, 3, 5 and 7 of a
                // four-beat chord. The 30 ticks taken off keep the stabs apart.
                for (int k = 0; k < len / kEighth; ++k)
                    if (k % 2 == 1 || k == 0)
                        for (int iv : tones) pad.note(2, t + k * kEighth, kEighth - 30, padRoot + iv, k == 0 ? 84 : 70, end);
                break;
            case 2:
                for (int iv : tones) pad.note(2, t, len, padRoot + iv, 48, end);
                for (int k = 0; k < len / kSixteenth; ++k) {
                    // Steps 0, 1, 2, 1, then the same an octave up: over C major 72, 76, 79, 76,
                    // 84, 88, 91, 88. A seventh is heard just in the held chord beneath.
                    int step = k % 4 == 3 ? 1 : k % 4;
                    int n = padRoot + 12 + tones[step % tones.size()] + (k % 8 >= 4 ? 12 : 0);
                    arp.note(4, t + k * kSixteenth, kSixteenth, n, k % 4 == 0 ? 80 : 60, end);
                }
                break;
            case 3:
                for (int k = 0; k < c.beats; ++k) {
                    // Begins on the second tone and lifts the fourth beat by an octave: C major
                    // gives 64, 67, 60, 76.
                    int n = padRoot + tones[(k + 1) % tones.size()] + (k == 3 ? 12 : 0);
                    arp.note(4, t + k * kTpq, kTpq, n, 58, end);
                }
                for (int iv : tones) pad.note(2, t, len, padRoot + iv, 52, end);
                break;
            }
            int root = c.root;
            switch (s.bassStyle) {
            case 0:
                bass.note(3, t, len, root, 90, end);
                break;
            case 1:
                // The eighth eighth note is a fifth higher and leads to the next chord; a two-beat
                // chord ends before it gets there.
                for (int k = 0; k < len / kEighth; ++k)
                    bass.note(3, t + k * kEighth, kEighth - 20, root + (k == 7 ? 7 : 0), k % 2 ? 84 : 100, end);
                break;
            case 2:
                for (int k = 0; k < c.beats; ++k) bass.note(3, t + k * kTpq, kTpq - 40, root + (k % 2 ? 7 : 0), 92, end);
                break;
            case 3:
                for (int k = 0; k < len / kEighth; ++k)
                    bass.note(3, t + k * kEighth, kEighth - 20, root + (k % 2 ? 12 : 0), k % 2 ? 84 : 104, end);
                break;
            }
            t += len;
        }
        // Drums, bar by bar, with a fill closing every eighth bar.
        int bars = sectionTicks(s) / kBar;
        for (int b = 0; b < bars; ++b, ++barIndex) {
            // The closing bar of a section gets a fill as well. The eighth bars are counted
            // through the piece, so after a four-bar intro they fall in the middle of the
            // eight-bar sections.
            bool last = b == bars - 1 || (barIndex % 8) == 7;
            drumBar(drums, at + b * kBar, s.drumStyle, last, b == 0, end);
        }
        // Tune.
        int mt = at;
        // The tune keeps its own clock. If its lengths add up to more than the chords, it runs on
        // into the next section; if to less, the rest is silent. An empty text yields no notes.
        for (const Note& n : melody(s.tune)) {
            if (n.pitch >= 0) {
                int vel = ((mt - at) % kBar == 0) ? 104 : 92;
                // Sounds ten ticks short of its written length, so that repeated notes are heard
                // apart, while mt moves on by the full length.
                lead.note(0, mt, n.ticks - 10, n.pitch, vel, end);
                if (s.harmony) harm.note(1, mt, n.ticks - 10, thirdBelow(n.pitch, p.tonic, p.minor), vel - 20, end);
            }
            mt += n.ticks;
        }
        at += sectionTicks(s);
    }
    if (p.endOnRoot) {
        // The last bar of the piece that plays once rings out on its tonic.
        const Chord& c = p.sections.back().chords.back();
        // Laid over the chord that the section has already placed there. For the F that closes the
        // staff roll this adds 65, 69, 72 above the 53, 57, 60 of the pad.
        int t0 = end - c.beats * kTpq;
        for (int iv : chordTones(c)) pad.note(2, t0, end - t0, c.root + 24 + iv, 70, end);
        drums.note(kDrums, t0, kTpq, 49, 90, end);
    }

    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    // The conductor comes first because a format 1 file keeps its tempo and time signature in the
    // first track.
    std::vector<Track*> tracks = {&conductor, &lead, &harm, &pad, &bass, &arp, &drums};
    out.push_back(0);
    out.push_back(uint8_t(tracks.size()));
    out.push_back(uint8_t(kTpq >> 8));
    out.push_back(uint8_t(kTpq & 0xFF));
    for (Track* t : tracks) {
        std::vector<uint8_t> chunk = encodeTrack(*t, end);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

// Bass-octave roots.
constexpr int C = 36, Db = 37, D = 38, Eb = 39, E = 40, F = 41, Gb = 42, G = 43, Ab = 44, A = 45, Bb = 46, B = 47;

// One bar of four beats for each pair. Shorter chords have to be appended by hand, as
// gameOverTheme does.
std::vector<Chord> bars(std::initializer_list<std::pair<int, Quality>> list) {
    std::vector<Chord> out;
    for (auto [r, q] : list) out.push_back({r, q, 4});
    return out;
}

Piece menuTheme() {
    // Each tune here counts 64 eighths against eight bars of chords. The blank at the end of a
    // string piece matters: without it "F5:2" and "E5:2" would join into one word, E5 would be
    // lost and the rest would come early.
    Section a{bars({{C, Maj}, {G, Maj}, {A, Min}, {F, Maj}, {C, Maj}, {G, Maj}, {F, Maj}, {G, Dom7}}),
              "E5:2 G5:2 C6:3 B5:1  D6:4 B5:2 G5:2  A5:2 C6:2 E6:3 D6:1  C6:4 A5:2 F5:2 "
              "E5:2 G5:2 C6:2 E6:2  D6:3 C6:1 B5:2 G5:2  A5:2 C6:2 F6:2 E6:1 D6:1  D6:6 R:2",
              2, 3, 2, -1, false};
    Section b{bars({{A, Min}, {F, Maj}, {C, Maj}, {G, Maj}, {A, Min}, {F, Maj}, {D, Min}, {G, Dom7}}),
              "C6:2 B5:1 A5:1 E5:4  F5:2 A5:2 C6:4  G5:2 E5:1 G5:1 C6:2 E6:2  D6:4 B5:4 "
              "C6:2 B5:1 A5:1 E6:4  F6:2 E6:1 D6:1 C6:4  D6:2 F6:2 A6:2 F6:2  G6:4 F6:2 D6:2",
              2, 0, 2, -1, true};
    return {"Title", 112, 80, 48, 38, 4, {a, b}, false, 0, false};
}

Piece playTheme() {
    auto progA = bars({{D, Min}, {Bb, Maj}, {C, Maj}, {D, Min}, {D, Min}, {Bb, Maj}, {C, Maj}, {A, Dom7}});
    auto progB = bars({{G, Min}, {D, Min}, {Bb, Maj}, {A, Maj}, {G, Min}, {Bb, Maj}, {C, Maj}, {A, Dom7}});
    std::string tuneA =
        "D5:2 F5:2 A5:3 G5:1  F5:2 D5:2 Bb4:4  C5:2 E5:2 G5:3 F5:1  E5:2 D5:2 A4:4 "
        "D5:1 D5:1 F5:2 A5:2 D6:2  C6:2 Bb5:2 A5:2 F5:2  G5:2 A5:1 G5:1 E5:2 C5:2  C#5:4 E5:2 A5:2";
    std::string tuneB =
        "Bb5:3 A5:1 G5:2 D5:2  F5:3 E5:1 D5:2 A4:2  D5:2 F5:2 Bb5:2 D6:2  C#6:4 A5:4 "
        "G5:2 Bb5:2 D6:3 C6:1  Bb5:2 A5:2 F5:2 D5:2  E5:2 G5:2 C6:2 E6:2  E6:2 C#6:2 A5:2 E5:2";
    // Four bars without a tune, ahead of the sections that carry one. a2 and a3 repeat a1 with an
    // octave bass and the second voice.
    Section intro{bars({{D, Min}, {Bb, Maj}, {C, Maj}, {A, Dom7}}), "", 1, 1, 3, -1, false};
    Section a1{progA, tuneA, 1, 1, 3, -1, false};
    Section a2{progA, tuneA, 3, 1, 3, -1, true};
    Section b{progB, tuneB, 1, 2, 3, -1, false};
    Section a3{progA, tuneA, 3, 1, 3, -1, true};
    return {"Battle", 144, 30, 29, 33, 81, {intro, a1, a2, b, a3}, false, 2, true};
}

Piece gameOverTheme() {
    std::vector<Chord> prog = bars({{C, Min}, {Ab, Maj}, {F, Min}, {G, Maj}, {C, Min}, {Ab, Maj}});
    // The two half-bar chords fill bar seven, so the eight bars match the tune's 64 eighths and
    // end on C minor.
    prog.push_back({F, Min, 2});
    prog.push_back({G, Dom7, 2});
    prog.push_back({C, Min, 4});
    Section s{prog,
              "G5:4 Eb5:2 C5:2  C5:3 Bb4:1 Ab4:4  F4:2 Ab4:2 C5:3 Eb5:1  D5:6 B4:2 "
              "C5:2 Eb5:2 G5:4  Ab5:3 G5:1 F5:2 Eb5:2  F5:2 Eb5:1 D5:1 D5:2 B4:2  C5:8",
              0, 3, 1, -1, false};
    return {"Game over", 72, 0, 48, 32, 11, {s}, false, 0, true};
}

Piece bonusTheme() {
    auto prog = bars({{E, Min}, {C, Maj}, {D, Maj}, {B, Maj}, {E, Min}, {C, Maj}, {A, Min}, {B, Dom7}});
    std::string tune =
        "E5:1 G5:1 B5:1 E6:1 D6:2 B5:2  C6:1 B5:1 G5:1 E5:1 G5:4  F#5:1 A5:1 D6:1 F#6:1 E6:2 D6:2  D#6:4 B5:4 "
        "E6:1 D6:1 B5:1 G5:1 E5:2 G5:2  E5:1 G5:1 C6:1 E6:1 G6:4  A6:2 G6:1 E6:1 C6:2 A5:2  B5:2 D#6:2 F#6:2 B6:2";
    Section a{prog, tune, 3, 2, 4, -1, false};
    // The same eight bars once more, now with the second voice.
    Section b{prog, tune, 3, 2, 4, -1, true};
    return {"Bonus time", 176, 80, 81, 38, 80, {a, b}, false, 4, true};
}

Piece staffRollTheme() {
    auto progA = bars({{F, Maj}, {C, Maj}, {D, Min}, {Bb, Maj}, {F, Maj}, {C, Maj}, {Bb, Maj}, {C, Sus4}});
    auto progB = bars({{Bb, Maj}, {C, Maj}, {A, Min}, {D, Min}, {G, Min}, {C, Maj}, {F, Maj}, {C, Dom7}});
    // As progA, but with F in place of the suspended C in the last bar, so that the piece comes to
    // rest; tuneEnd closes on a full bar of F5 to match.
    auto progEnd = bars({{F, Maj}, {C, Maj}, {D, Min}, {Bb, Maj}, {F, Maj}, {C, Maj}, {Bb, Maj}, {F, Maj}});
    std::string tuneA =
        "A5:3 G5:1 F5:2 C5:2  E5:3 F5:1 G5:4  F5:2 A5:2 D6:3 C6:1  Bb5:4 A5:2 G5:2 "
        "A5:3 Bb5:1 C6:2 F5:2  G5:3 A5:1 E5:4  D5:2 F5:2 Bb5:2 A5:2  G5:6 R:2";
    std::string tuneB =
        "D6:3 C6:1 Bb5:2 F5:2  E5:2 G5:2 C6:4  C6:3 A5:1 E5:4  F5:2 A5:2 D6:4 "
        "D6:3 C6:1 Bb5:2 G5:2  C6:2 Bb5:2 A5:2 G5:2  A5:4 F5:4  G5:4 E5:2 C5:2";
    std::string tuneEnd =
        "A5:3 G5:1 F5:2 C5:2  E5:3 F5:1 G5:4  F5:2 A5:2 D6:3 C6:1  Bb5:4 A5:2 G5:2 "
        "A5:3 Bb5:1 C6:2 F5:2  G5:3 A5:1 E5:4  D5:2 F5:2 Bb5:2 G5:2  F5:8";
    Section intro{bars({{F, Maj}, {Bb, Maj}, {F, Maj}, {C, Sus4}}), "", 0, 3, 0, -1, false};
    Section a1{progA, tuneA, 0, 3, 0, 73, false};       // flute
    Section a2{progA, tuneA, 2, 3, 1, 68, true};        // oboe, with a second voice
    Section b1{progB, tuneB, 2, 0, 2, 48, false};       // strings
    Section a3{progA, tuneA, 2, 2, 2, 0, true};         // piano over an arpeggio
    Section b2{progB, tuneB, 2, 2, 2, 61, true};        // brass
    Section end{progEnd, tuneEnd, 0, 0, 1, 73, false};  // flute again, to the close
    return {"Staff roll", 96, 73, 48, 32, 46, {intro, a1, a2, b1, a3, b2, end}, true, 5, false};
}

}  // namespace

// Composes the piece afresh at each call. A number outside 0 to 4 gives an empty vector.
std::vector<uint8_t> composePiece(int piece) {
    switch (piece) {
    case 0: return build(menuTheme());
    case 1: return build(playTheme());
    case 2: return build(gameOverTheme());
    case 3: return build(bonusTheme());
    case 4: return build(staffRollTheme());
    default: return {};
    }
}

}  // namespace assetgen
