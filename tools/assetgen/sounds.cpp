/*
 * Mixes game sounds from arithmetic alone and returns them as 16-bit mono samples. synthEffect
 * picks a recipe by number, sizes a Buffer in seconds, lets tone and noise add their layers to it,
 * and passes the sum to finish. Both generators shape their output with envelope and take times in
 * seconds, which Buffer::at turns into sample indexes. Layers only add, so their order doesn't
 * matter, but finish must come last because it scales to the loudest sum. Nothing is kept between
 * calls, and noise is seeded, so an effect comes out the same each time.
 */
#include "sounds.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kTwoPi = 6.28318531f;

enum class Wave { Sine, Square, Triangle, Saw };

struct Buffer {
    // The running sum of the layers. It may go beyond -1..1 while mixing, since finish rescales
    // it.
    std::vector<float> s;
    explicit Buffer(float seconds) : s(size_t(seconds * kSampleRate), 0.0f) {}
    // Clamped at both ends: a negative time gives 0 and a time past the end gives s.size(), so a
    // layer that overruns the buffer is cut off instead of writing outside it.
    size_t at(float t) const { return std::min(s.size(), size_t(std::max(0.0f, t) * kSampleRate)); }
};

float waveAt(Wave w, float phase) {
    float p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(p * kTwoPi);
    // Held to 0.8 rather than 1, so a square layer peaks lower than the other waves at the same
    // amp.
    case Wave::Square: return p < 0.5f ? 0.8f : -0.8f;
    case Wave::Triangle: return 4 * std::fabs(p - 0.5f) - 1;
    case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

// Attack, then an exponential decay shaped by `decay` (larger = faster).
float envelope(float t, float dur, float attack, float decay) {
    // Outside 0..dur the result is silence, which also keeps a zero dur from reaching the division
    // below.
    if (t < 0 || t >= dur) return 0;
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    // Scaled by dur, so decay sets the level left at the end whatever the length: 3 leaves about
    // 5%, 0.5 about 61%.
    float d = std::exp(-decay * t / dur);
    float release = std::min(1.0f, (dur - t) / 0.004f);  // no click at the end
    return a * d * release;
}

// A tone whose frequency glides exponentially from f0 to f1.
void tone(Buffer& b, Wave w, float f0, float f1, float start, float dur, float amp, float attack = 0.003f,
          float decay = 3.0f, float vibHz = 0, float vibDepth = 0) {
    size_t i0 = b.at(start), i1 = b.at(start + dur);
    float phase = 0;
    for (size_t i = i0; i < i1; ++i) {
        float t = float(i - i0) / kSampleRate;
        // Equal times give equal pitch ratios: 150 to 40 Hz passes about 77 Hz halfway, not 95.
        // Both frequencies must be above zero.
        float f = f0 * std::pow(f1 / f0, t / dur);
        if (vibHz > 0) f *= 1 + vibDepth * std::sin(kTwoPi * vibHz * t);
        // Phase counts cycles, not radians, and is summed sample by sample. Computing it as f * t
        // would bend the pitch wrongly while f glides or wobbles.
        phase += f / kSampleRate;
        b.s[i] += amp * envelope(t, dur, attack, decay) * waveAt(w, phase);
    }
}

// Noise through a one-pole low-pass whose cut-off glides from c0 to c1 Hz;
// `highPass` removes the rumble below it.
void noise(Buffer& b, float start, float dur, float amp, float c0, float c1, float attack = 0.002f, float decay = 4.0f,
           uint32_t seed = 1, float highPass = 0, float crackle = 0) {
    size_t i0 = b.at(start), i1 = b.at(start + dur);
    // Unsigned arithmetic wraps by definition, so the sequence depends only on the seed.
    uint32_t r = seed * 747796405u + 2891336453u;
    float lp = 0, hp = 0, pop = 1;
    for (size_t i = i0; i < i1; ++i) {
        float t = float(i - i0) / kSampleRate;
        r = r * 1664525u + 1013904223u;
        // The low 8 bits, the least random in this kind of generator, are dropped. The other 24
        // map to -1 up to just under 1.
        float white = float(int32_t(r >> 8) - (1 << 23)) / float(1 << 23);
        float c = c0 * std::pow(c1 / c0, t / dur);
        // The filter's step per sample for cut-off c: 6000 Hz gives about 0.57, and lower cut-offs
        // give smaller steps and a duller sound.
        float k = 1 - std::exp(-kTwoPi * c / kSampleRate);
        lp += k * (white - lp);
        float out = lp;
        if (highPass > 0) {
            float kh = 1 - std::exp(-kTwoPi * highPass / kSampleRate);
            // hp follows the part of lp below highPass, and subtracting it leaves the band between
            // the two cut-offs.
            hp += kh * (lp - hp);
            out = lp - hp;
        }
        if (crackle > 0) {
            // True for 3 of 256 values, so about 500 pops a second. A new pop resets the gain to
            // its top instead of stacking on the last.
            if ((r >> 24) < 3) pop = 1 + crackle;
            // The extra gain halves about every 138 samples, roughly 3 ms.
            pop = 1 + (pop - 1) * 0.995f;
            out *= pop;
        }
        b.s[i] += amp * envelope(t, dur, attack, decay) * out;
    }
}

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz.
float midiHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

std::vector<int16_t> finish(const Buffer& b, float peak) {
    float m = 0;
    for (float v : b.s) m = std::max(m, std::fabs(v));
    // A silent buffer keeps gain 0 instead of dividing by zero.
    float g = m > 0 ? peak / m : 0;
    std::vector<int16_t> out(b.s.size());
    size_t n = b.s.size();
    // About 1 ms in and 10 ms out, shortened to fit a buffer with fewer samples.
    size_t fadeIn = std::min<size_t>(n, 44), fadeOut = std::min<size_t>(n, 441);
    for (size_t i = 0; i < n; ++i) {
        float v = b.s[i] * g;
        if (i < fadeIn) v *= float(i) / fadeIn;
        if (i + fadeOut > n) v *= float(n - i) / fadeOut;
        // A peak of 0.55 becomes 17600; the clamp keeps the result within int16_t.
        out[i] = int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000.0f));
    }
    // The last samples are exact silence, so a cut-off play never clicks.
    for (size_t i = n > 8 ? n - 8 : 0; i < n; ++i) out[i] = 0;
    return out;
}

}  // namespace

// Within a recipe the amp values only set the balance between layers; the loudness comes from the
// peak given to finish.
std::vector<int16_t> synthEffect(int effect) {
    switch (effect) {
    case 0: {  // menu cursor move: a short blip
        Buffer b(0.06f);
        tone(b, Wave::Square, 1046, 1046, 0, 0.05f, 0.35f, 0.001f, 4);
        tone(b, Wave::Sine, 2093, 2093, 0, 0.04f, 0.2f, 0.001f, 5);
        return finish(b, 0.55f);
    }
    case 1: {  // menu confirm: a rising two-note chime
        Buffer b(0.26f);
        tone(b, Wave::Square, 784, 784, 0, 0.08f, 0.3f, 0.002f, 2);
        tone(b, Wave::Square, 1175, 1175, 0.07f, 0.18f, 0.3f, 0.002f, 3);
        tone(b, Wave::Sine, 2350, 2350, 0.07f, 0.18f, 0.2f, 0.002f, 4);
        return finish(b, 0.6f);
    }
    case 2: {  // machine-gun round
        Buffer b(0.075f);
        // The last two arguments are decay and seed. Each noise layer in these recipes has its own
        // seed, so no two share a sequence.
        noise(b, 0, 0.07f, 0.8f, 6000, 900, 0.0005f, 6, 2);
        tone(b, Wave::Sine, 210, 80, 0, 0.07f, 0.7f, 0.0005f, 5);
        return finish(b, 0.6f);
    }
    case 3: {  // enemy destroyed
        Buffer b(0.8f);
        // The 0 for highPass is there only to reach crackle, whose 2 lets pops rise to nearly
        // three times the level.
        noise(b, 0, 0.8f, 1.0f, 3500, 180, 0.001f, 5, 3, 0, 2);
        tone(b, Wave::Sine, 90, 34, 0, 0.6f, 0.8f, 0.002f, 4);
        return finish(b, 0.8f);
    }
    case 4: {  // prize: a sparkling arpeggio
        Buffer b(0.42f);
        const int notes[] = {84, 88, 91, 96};
        for (int i = 0; i < 4; ++i) {
            // Notes start 50 ms apart and overlap. The last would end at 0.43 s, so the 0.42 s
            // buffer cuts it and the fade in finish covers the cut.
            tone(b, Wave::Triangle, midiHz(notes[i]), midiHz(notes[i]), i * 0.05f, 0.28f, 0.35f, 0.002f, 4);
            tone(b, Wave::Sine, midiHz(notes[i] + 12), midiHz(notes[i] + 12), i * 0.05f, 0.2f, 0.15f, 0.002f, 5);
        }
        return finish(b, 0.55f);
    }
    case 5: {  // the tank burning: crackling fire
        Buffer b(0.16f);
        noise(b, 0, 0.16f, 0.8f, 1800, 900, 0.01f, 2, 5, 200, 4);
        tone(b, Wave::Sine, 70, 55, 0, 0.16f, 0.3f, 0.01f, 2);
        return finish(b, 0.5f);
    }
    case 6: {  // the tank blows up
        Buffer b(2.2f);
        noise(b, 0, 2.2f, 1.0f, 2600, 90, 0.002f, 4, 6, 0, 2);
        // Later bursts at 0.28 s and 0.65 s overlap the first one's long tail.
        noise(b, 0.28f, 1.2f, 0.7f, 2000, 120, 0.002f, 5, 7, 0, 3);
        noise(b, 0.65f, 1.0f, 0.5f, 1500, 100, 0.002f, 5, 8);
        tone(b, Wave::Sine, 60, 26, 0, 1.6f, 0.9f, 0.003f, 3);
        tone(b, Wave::Sine, 48, 28, 0.28f, 1.2f, 0.6f, 0.003f, 4);
        return finish(b, 0.85f);
    }
    case 7: {  // main weapon fired: the cannon
        Buffer b(0.4f);
        tone(b, Wave::Sine, 150, 40, 0, 0.38f, 0.9f, 0.001f, 4);
        noise(b, 0, 0.28f, 0.7f, 2400, 300, 0.001f, 6, 9);
        return finish(b, 0.75f);
    }
    case 8: {  // item collected: sweep and chime
        Buffer b(0.4f);
        tone(b, Wave::Square, 400, 1600, 0, 0.14f, 0.25f, 0.002f, 0.5f);
        tone(b, Wave::Sine, 1568, 1568, 0.12f, 0.26f, 0.4f, 0.002f, 3);
        tone(b, Wave::Sine, 2093, 2093, 0.16f, 0.22f, 0.25f, 0.002f, 3);
        return finish(b, 0.6f);
    }
    case 9: {  // beam: a falling sci-fi zap with vibrato
        Buffer b(0.5f);
        tone(b, Wave::Saw, 1800, 500, 0, 0.48f, 0.35f, 0.004f, 3, 28, 0.04f);
        // Half the saw's frequencies with the same vibrato, so it stays exactly an octave below
        // throughout the fall.
        tone(b, Wave::Sine, 900, 250, 0, 0.48f, 0.4f, 0.004f, 3, 28, 0.04f);
        return finish(b, 0.6f);
    }
    case 10: {  // flame: a swelling whoosh
        Buffer b(0.45f);
        // The cut-off rises here, and the 0.12 s attack makes the swell.
        noise(b, 0, 0.45f, 1.0f, 900, 2600, 0.12f, 2.5f, 10, 250, 1);
        return finish(b, 0.6f);
    }
    case 11: {  // a shot hits: a metallic tick
        Buffer b(0.06f);
        tone(b, Wave::Sine, 2400, 2100, 0, 0.05f, 0.5f, 0.0005f, 6);
        tone(b, Wave::Sine, 3500, 3300, 0, 0.04f, 0.3f, 0.0005f, 7);
        noise(b, 0, 0.015f, 0.5f, 8000, 4000, 0.0005f, 4, 11);
        return finish(b, 0.5f);
    }
    case 12: {  // countdown step
        Buffer b(0.2f);
        tone(b, Wave::Sine, 880, 880, 0, 0.19f, 0.6f, 0.002f, 2);
        tone(b, Wave::Square, 880, 880, 0, 0.08f, 0.15f, 0.002f, 3);
        return finish(b, 0.6f);
    }
    case 13: {  // start banner: a bright chord
        Buffer b(0.6f);
        for (int n : {81, 85, 88, 93}) {
            tone(b, Wave::Square, midiHz(n), midiHz(n), 0, 0.58f, 0.12f, 0.003f, 2);
            tone(b, Wave::Sine, midiHz(n), midiHz(n), 0, 0.58f, 0.2f, 0.003f, 1.5f);
        }
        return finish(b, 0.65f);
    }
    case 14: {  // overheat alarm: a two-tone warble
        Buffer b(0.37f);
        // Even steps are 988 Hz and odd ones 740 Hz, back to back; the low decay keeps each nearly
        // level.
        for (int i = 0; i < 4; ++i)
            tone(b, Wave::Square, i % 2 ? 740 : 988, i % 2 ? 740 : 988, i * 0.09f, 0.09f, 0.35f, 0.002f, 0.3f);
        return finish(b, 0.5f);
    }
    case 15: {  // upgraded gun: an electric zap
        Buffer b(0.09f);
        tone(b, Wave::Square, 2600, 380, 0, 0.085f, 0.4f, 0.0005f, 3);
        noise(b, 0, 0.05f, 0.5f, 7000, 2000, 0.0005f, 5, 12, 1000);
        return finish(b, 0.55f);
    }
    case 16: {  // orb volley: a shimmering rising chord
        Buffer b(0.65f);
        const float base[] = {300, 378, 450, 600};
        // Every voice climbs to three times its start, so the chord keeps its intervals as it
        // rises.
        for (int i = 0; i < 4; ++i)
            tone(b, Wave::Triangle, base[i], base[i] * 3, i * 0.02f, 0.6f, 0.25f, 0.02f, 2.5f, 9, 0.02f);
        noise(b, 0, 0.6f, 0.2f, 3000, 8000, 0.05f, 3, 13, 2000);
        return finish(b, 0.6f);
    }
    case 17: {  // weapon switch: a mechanical click-clack
        Buffer b(0.12f);
        noise(b, 0, 0.012f, 1.0f, 5000, 3000, 0.0005f, 3, 14, 600);
        tone(b, Wave::Sine, 700, 500, 0, 0.03f, 0.4f, 0.0005f, 5);
        noise(b, 0.06f, 0.015f, 1.0f, 4000, 2500, 0.0005f, 3, 15, 600);
        tone(b, Wave::Sine, 520, 380, 0.06f, 0.04f, 0.45f, 0.0005f, 5);
        return finish(b, 0.5f);
    }
    case 18: {  // gun cooled down: a gentle falling ding-dong and a hiss
        Buffer b(0.4f);
        noise(b, 0, 0.2f, 0.25f, 6000, 3000, 0.01f, 3, 16, 2500);
        tone(b, Wave::Sine, midiHz(88), midiHz(88), 0.02f, 0.16f, 0.5f, 0.002f, 2);
        tone(b, Wave::Sine, midiHz(83), midiHz(83), 0.14f, 0.25f, 0.5f, 0.002f, 2.5f);
        return finish(b, 0.55f);
    }
    // An unknown number yields an empty vector, not silence of some length.
    default: return {};
    }
}

}  // namespace assetgen
