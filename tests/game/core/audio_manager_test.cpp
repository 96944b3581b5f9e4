// The sound service: the generated sounds' shapes, the player pool, the switches, caches and assets.
#include "game/core/audio_manager.h"

#include "engine/audio/audio_codec.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

// The checks below turn sample counts into seconds with this rate, so the expected lengths only
// hold while it stays at 22050.
constexpr double RATE = AudioManager::MIX_RATE;
constexpr double FULL = 32767.0;

// Largest absolute sample in the half-open range from..to. The end is clamped to the buffer, so a
// range past it is allowed, and an empty range gives 0. Samples are widened to int first because
// the absolute value of -32768 does not fit in 16 bits.
int peak_of(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

// Average sample value, near zero for a sound centred on silence. The sum is a double, so long
// melodies cannot overflow it, and an empty buffer gives 0 instead of a division by zero.
double mean_of(const std::vector<std::int16_t>& s) {
  double sum = 0.0;
  for (const std::int16_t v : s) sum += v;
  return s.empty() ? 0.0 : sum / static_cast<double>(s.size());
}

// A mixer whose every started sound is noted, so tests see what the service played.
struct Rig {
  // The start listener and the asset reader both hold a pointer to this Rig, so a Rig must stay
  // where it was built and outlive the AudioManager that uses it. The tests declare the Rig first
  // for that reason.
  eng::Mixer mixer;
  std::vector<eng::VoiceStart> starts;
  std::map<std::string, std::string> assets;  // relative name -> bytes
  std::vector<std::string> asked;             // names the service tried to read

  Rig() {
    mixer.set_start_listener([this](const eng::VoiceStart& s) { starts.push_back(s); });
  }
  // Builds the reader handed to the service. It answers from the assets map and returns nullopt
  // for a name that is not there, which is how a test plays out a missing file.
  AudioManager::AssetReader reader() {
    return [this](std::string_view name) -> std::optional<std::string> {
      // Noted before the lookup, so failed reads count too. The tests that expect an empty list
      // rely on this to prove that no read was even attempted.
      asked.emplace_back(name);
      const auto it = assets.find(std::string(name));
      if (it == assets.end()) return std::nullopt;
      return it->second;
    };
  }
  // Moves playback on by mixing that many samples into a buffer that is thrown away. The tests
  // have no clock: a sound only gets nearer its end through this call.
  void advance(std::size_t samples) {
    std::vector<std::int16_t> out(samples);
    mixer.mix(out);
  }
};

// Packs samples into WAV bytes to serve as a file in the assets map. The stream's other fields
// keep their defaults, so a loop flag seen after loading was set by the service and not by the
// test.
std::string wav_of(std::vector<std::int16_t> samples) {
  eng::AudioStream s;
  s.samples = std::move(samples);
  return eng::encode_wav(s);
}

// Checks each generated effect against a row of expected numbers. The sample counts are the
// duration times 22050 with the fraction dropped: the click lasts 0.05 s, which is 1102.5 samples
// and so 1102. The last row uses a name the service does not know and describes the default tone.
TEST(AudioManager, generated_effects_have_their_lengths_levels_and_envelopes) {
  struct Case {
    const char* name;
    std::size_t samples;
    double amplitude;
    // A lower bound is needed as well as the ceiling, or a sound that came out far too quiet would
    // pass. The bomb has the loosest one, since its samples depend on random draws and its peak
    // varies with them.
    double min_peak;       // share of the amplitude that the loudest sample reaches
    double attack, release;  // seconds
  };
  // Release spans are the duration times the generator's release share (tone 0.4, glide 0.5, boom 0.7).
  const Case cases[] = {
      {"click", 1102, 0.5, 0.99, 0.01, 0.05 * 0.4},
      {"swap", 1984, 0.45, 0.99, 0.01, 0.09 * 0.5},
      {"match", 3528, 0.55, 0.95, 0.01, 0.16 * 0.4},
      {"special", 4851, 0.65, 0.95, 0.01, 0.22 * 0.4},
      {"combo", 5512, 0.55, 0.99, 0.01, 0.25 * 0.5},
      {"bomb", 6615, 0.75, 0.75, 0.005, 0.3 * 0.7},
      {"rocket", 4851, 0.55, 0.99, 0.01, 0.22 * 0.5},
      {"damage", 2646, 0.6, 0.95, 0.01, 0.12 * 0.4},
      {"ability", 9922, 0.7, 0.99, 0.01, 0.45 * 0.5},
      {"victory", 13230, 0.65, 0.9, 0.01, 0.6 * 0.4},
      {"defeat", 12127, 0.55, 0.99, 0.01, 0.55 * 0.5},
      {"chest", 7717, 0.55, 0.95, 0.01, 0.35 * 0.4},
      {"reward", 8820, 0.6, 0.9, 0.01, 0.4 * 0.4},
      {"anything else", 1764, 0.4, 0.99, 0.01, 0.08 * 0.4},
  };
  eng::Mixer mixer;
  // No asset reader and no random source are passed, so the service falls back on its own defaults
  // here.
  AudioManager audio(mixer, AudioSwitches{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::AudioStream s = audio.generate_sfx(c.name);
    ASSERT_EQ(s.samples.size(), c.samples);
    EXPECT_EQ(s.sample_rate, 22050);
    EXPECT_FALSE(s.loop);
    const double top = c.amplitude * FULL;
    const int peak = peak_of(s.samples, 0, s.samples.size());
    EXPECT_LE(peak, top);
    EXPECT_GE(peak, c.min_peak * top);
    // At time zero the envelope is zero, so the first sample must be silent whatever the waveform
    // does. A jump at the start would be heard as a crack.
    EXPECT_EQ(s.samples.front(), 0);
    // The envelope rises from silence and falls back to it: near either end the level stays under
    // the straight line of the ramp.
    const std::size_t edge = 44;  // 2 ms
    // For the click, 44 samples are about a fifth of the 0.01 s attack, so the limit is about a
    // fifth of 16383.5, roughly 3270. The extra 1 leaves room for rounding.
    EXPECT_LE(peak_of(s.samples, 0, edge), top * (edge / RATE) / c.attack + 1);
    // The same test on the tail, with the longer release span: for the click 2 ms out of 20 ms
    // allows about a tenth of the ceiling.
    EXPECT_LE(peak_of(s.samples, s.samples.size() - edge, s.samples.size()), top * (edge / RATE) / c.release + 1);
    EXPECT_LT(std::abs(mean_of(s.samples)), 0.01 * top);  // no offset from zero
  }
}

// Pins the waveform itself, which the peak and edge checks above leave open. One sample is taken
// from each phase of the envelope: 100 lies in the attack at 4.5 ms, 400 in the hold at 18.1 ms
// and 900 in the release at 40.8 ms.
TEST(AudioManager, the_click_follows_its_formula_sample_by_sample) {
  eng::Mixer mixer;
  AudioManager audio(mixer, AudioSwitches{});
  const eng::AudioStream s = audio.generate_sfx("click");
  struct Point {
    std::size_t i;
    double envelope;
  };
  // 0.05 s: attack to 0.01 s, hold to 0.03 s, then down to 0 at 0.05 s.
  for (const Point p : {Point{100, (100 / RATE) / 0.01}, Point{400, 1.0}, Point{900, (0.05 - 900 / RATE) / 0.02}}) {
    SCOPED_TRACE(p.i);
    // A 900 Hz sine times envelope, amplitude and full scale. At sample 100 the envelope is about
    // 0.45 and the result about 3646.
    const double v = std::sin(2.0 * 3.14159265358979323846 * 900.0 * (p.i / RATE)) * p.envelope * 0.5 * FULL;
    // Conversion drops the fraction towards zero. Sample 900 comes to about -7488.3 and must be
    // stored as -7488, where rounding down would give -7489.
    EXPECT_EQ(s.samples[p.i], static_cast<std::int16_t>(std::trunc(v)));
  }
}

// Each melody is eight notes of equal length. The victory and defeat melodies play once and the
// others loop. The name outside the table must give the menu melody, which the last line compares
// sample by sample.
TEST(AudioManager, generated_melodies_have_their_lengths_loops_and_note_gaps) {
  struct Case {
    const char* name;
    std::size_t note;
    double amplitude;
    bool loop;
  };
  const Case cases[] = {
      {"menu", 9922, 0.2, true},     {"battle", 9261, 0.22, true},  {"victory", 6615, 0.28, false},
      {"defeat", 9922, 0.22, false}, {"elsewhere", 9922, 0.2, true},
  };
  eng::Mixer mixer;
  AudioManager audio(mixer, AudioSwitches{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::AudioStream s = audio.generate_music(c.name);
    // The length is eight whole notes, with the fraction of a sample already dropped per note: the
    // menu melody has 8 * 9922 = 79376 samples. The note borders computed below depend on this.
    ASSERT_EQ(s.samples.size(), 8 * c.note);
    EXPECT_EQ(s.loop, c.loop);
    const double top = c.amplitude * FULL;
    const int peak = peak_of(s.samples, 0, s.samples.size());
    EXPECT_LE(peak, 0.95 * top + 1);  // 0.8 + 0.15 of the amplitude at most
    EXPECT_GE(peak, 0.8 * top);
    // Every note starts from silence and fades out before the next one.
    for (std::size_t n = 0; n < 8; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(s.samples[n * c.note], 0);
      // 22 samples are about 1 ms. The start of a note may reach 6 % of the ceiling in that time
      // and its end 2 %, so neighbouring notes meet near silence instead of clicking.
      EXPECT_LE(peak_of(s.samples, n * c.note, n * c.note + 22), top * 0.06);
      EXPECT_LE(peak_of(s.samples, (n + 1) * c.note - 22, (n + 1) * c.note), top * 0.02);
    }
  }
  EXPECT_EQ(audio.generate_music("elsewhere").samples, audio.generate_music("menu").samples);
}

// Random numbers come from a source given to the constructor, which makes the noise repeatable in
// a test. Equal seeds must give equal bombs and different seeds different ones.
TEST(AudioManager, the_bomb_noise_comes_from_the_looks_generator_once) {
  int draws = 0;
  auto counting = [&draws](std::uint32_t seed) {
    // Each generator owns its state but shares the one draw counter, so the count covers the three
    // services together while their sequences stay independent. The unsigned arithmetic wraps
    // around by definition.
    return [&draws, state = seed]() mutable {
      ++draws;
      state = state * 1664525u + 1013904223u;
      return state;
    };
  };
  eng::Mixer mixer;
  AudioManager a(mixer, AudioSwitches{}, {}, counting(1));
  AudioManager b(mixer, AudioSwitches{}, {}, counting(1));
  AudioManager c(mixer, AudioSwitches{}, {}, counting(2));
  const eng::AudioStreamRef bomb_a = a.sfx_stream("bomb");
  EXPECT_EQ(draws, 6615);  // one per sample
  EXPECT_EQ(a.sfx_stream("bomb"), bomb_a);  // cached: no new noise
  EXPECT_EQ(draws, 6615);
  EXPECT_EQ(b.sfx_stream("bomb")->samples, bomb_a->samples);
  EXPECT_NE(c.sfx_stream("bomb")->samples, bomb_a->samples);
  (void)a.sfx_stream("click");
  // One bomb from each of the three services makes 19845 draws. The cached request and the click
  // add nothing to that.
  EXPECT_EQ(draws, 3 * 6615);  // tones draw nothing
}

// Effects go to the pool's players in turn, without looking for a free one. The victory sound
// takes player 0 and clicks take the rest, so the next effect lands on a player that is still
// busy.
TEST(AudioManager, the_ninth_effect_takes_the_first_player_again_and_cuts_it_off) {
  Rig rig;
  AudioManager audio(rig.mixer, AudioSwitches{});
  audio.play_sfx("victory");  // long enough to still sound when its player comes round again
  for (int i = 1; i < AudioManager::SFX_POOL_SIZE; ++i) {
    EXPECT_EQ(audio.next_player_index(), i);
    audio.play_sfx("click");
  }
  EXPECT_EQ(audio.next_player_index(), 0);
  // Only 100 of the victory's 13230 samples are used up, so player 0 is certain to be sounding
  // when the swap takes it over.
  rig.advance(100);
  ASSERT_TRUE(audio.sfx_player(0).is_playing());
  audio.play_sfx("swap");
  EXPECT_EQ(audio.next_player_index(), 1);
  EXPECT_EQ(audio.sfx_player(0).stream(), audio.sfx_stream("swap"));
  EXPECT_TRUE(audio.sfx_player(0).is_playing());
  // Eight starts filled the pool and the swap is the ninth, so this also fixes the pool size at
  // eight.
  ASSERT_EQ(rig.starts.size(), 9u);
  EXPECT_EQ(rig.starts.back().stream->name, "generated/sfx/swap");
  EXPECT_FLOAT_EQ(rig.starts.back().gain_db, 0.0f);
  // The swap started over from its first sample: after its 1984 samples the player is free.
  rig.advance(1983);
  EXPECT_TRUE(audio.sfx_player(0).is_playing());
  rig.advance(1);
  EXPECT_FALSE(audio.sfx_player(0).is_playing());
}

// The switches must be tested before anything else happens. A blocked call may not read an asset,
// fill a cache or move on to the next player.
TEST(AudioManager, with_the_switches_off_nothing_is_looked_up_or_played) {
  Rig rig;
  AudioManager audio(rig.mixer, AudioSwitches{false, false}, rig.reader());
  audio.play_sfx("click");
  audio.play_music("menu");
  EXPECT_TRUE(rig.starts.empty());
  EXPECT_TRUE(rig.asked.empty());
  EXPECT_FALSE(audio.has_cached_sfx("click"));
  EXPECT_FALSE(audio.has_cached_music("menu"));
  EXPECT_EQ(audio.next_player_index(), 0);

  audio.set_sound_enabled(true);
  audio.set_music_enabled(true);
  EXPECT_TRUE(rig.starts.empty());  // switching music on starts nothing by itself
  audio.play_sfx("click");
  audio.play_music("menu");
  ASSERT_EQ(rig.starts.size(), 2u);
  // The effect was requested first, so index 1 is the music. It starts at its own volume, while
  // effects start at 0 dB.
  EXPECT_FLOAT_EQ(rig.starts[1].gain_db, AudioManager::MUSIC_VOLUME_DB);
  EXPECT_TRUE(audio.music_player().is_playing());
}

// The two switches act differently on what is already sounding. Turning music off stops its player
// at once, while turning sound off only blocks new effects.
TEST(AudioManager, music_off_stops_the_music_and_sound_off_lets_effects_finish) {
  Rig rig;
  AudioManager audio(rig.mixer, AudioSwitches{});
  audio.play_music("battle");
  audio.play_sfx("victory");
  audio.set_sound_enabled(false);
  EXPECT_TRUE(audio.sfx_player(0).is_playing());
  audio.set_music_enabled(false);
  EXPECT_FALSE(audio.music_player().is_playing());
  EXPECT_EQ(audio.music_player().stream(), audio.music_stream("battle"));  // the stream stays set
  // With the switch off, a request for the stream that is still set on the player must not bring
  // it back.
  audio.play_music("battle");
  EXPECT_FALSE(audio.music_player().is_playing());
}

// Asking again for the melody that is playing is ignored, so a caller may repeat the request
// without making the music jump back to its start. The number of noted starts tells a restart from
// a call that did nothing.
TEST(AudioManager, the_playing_music_is_not_restarted_but_a_finished_one_is) {
  Rig rig;
  AudioManager audio(rig.mixer, AudioSwitches{});
  audio.play_music("victory");
  rig.advance(1000);
  audio.play_music("victory");
  EXPECT_EQ(rig.starts.size(), 1u);

  // The melody has 8 * 6615 = 52920 samples and 1000 are already played, so this runs past its
  // end.
  rig.advance(52920);  // "victory" does not loop
  EXPECT_FALSE(audio.music_player().is_playing());
  audio.play_music("victory");
  EXPECT_EQ(rig.starts.size(), 2u);
  EXPECT_TRUE(audio.music_player().is_playing());

  // A different name replaces the current melody at once, even though that one is still playing.
  audio.play_music("menu");
  EXPECT_EQ(rig.starts.size(), 3u);
  EXPECT_EQ(audio.music_player().stream(), audio.music_stream("menu"));
  audio.stop_music();
  audio.play_music("menu");  // stopped counts as not playing
  EXPECT_EQ(rig.starts.size(), 4u);
}

// One name leads to two streams kept apart: an effect of 13230 samples on a pool player and a
// melody of 52920 samples on the music player. A cache shared by both kinds would return the wrong
// one for the second request.
TEST(AudioManager, victory_and_defeat_are_separate_effects_and_melodies_that_sound_together) {
  Rig rig;
  AudioManager audio(rig.mixer, AudioSwitches{});
  audio.play_sfx("victory");
  audio.play_music("victory");
  EXPECT_TRUE(audio.sfx_player(0).is_playing());
  EXPECT_TRUE(audio.music_player().is_playing());
  EXPECT_EQ(audio.sfx_stream("victory")->samples.size(), 13230u);
  EXPECT_EQ(audio.music_stream("victory")->samples.size(), 52920u);
}

// Order of choice for a known name: the decoded file, or the generated sound if the file is
// missing or cannot be decoded. An undecodable file is also logged with its path, so the fallback
// does not go unnoticed.
TEST(AudioManager, a_present_asset_wins_and_a_broken_one_falls_back_to_the_generated_sound) {
  Rig rig;
  rig.assets["audio/sfx/click.wav"] = wav_of({1, 2, 3});
  rig.assets["audio/music/battle.ogg"] = wav_of({4, 5});  // decoded by content, not by name
  rig.assets["audio/music/victory.ogg"] = wav_of({6});
  rig.assets["audio/sfx/swap.wav"] = "not audio";
  eng::LogCapture log;
  // Files are read when a stream is first asked for, so the assets map and the log capture have to
  // be ready before the requests below.
  AudioManager audio(rig.mixer, AudioSwitches{}, rig.reader());

  const eng::AudioStreamRef click = audio.sfx_stream("click");
  EXPECT_EQ(click->samples, (std::vector<std::int16_t>{1, 2, 3}));
  EXPECT_EQ(click->name, "audio/sfx/click.wav");
  EXPECT_FALSE(click->loop);
  EXPECT_TRUE(audio.music_stream("battle")->loop);  // music files loop as their stand-ins do
  EXPECT_FALSE(audio.music_stream("victory")->loop);

  EXPECT_EQ(audio.sfx_stream("swap")->samples.size(), 1984u);
  EXPECT_TRUE(log.contains("audio/sfx/swap.wav"));
  EXPECT_EQ(audio.sfx_stream("match")->samples.size(), 3528u);  // no file at all

  rig.asked.clear();
  (void)audio.sfx_stream("click");
  EXPECT_TRUE(rig.asked.empty());  // served from the cache
}

// Paths are built only for names in the service's own tables. Any other text gets the default
// sound and is cached under the text as given, without a call to the reader.
TEST(AudioManager, a_name_outside_the_tables_never_reaches_the_asset_folder) {
  Rig rig;
  AudioManager audio(rig.mixer, AudioSwitches{}, rig.reader());
  audio.play_sfx("../../etc/passwd");
  // The table holds "menu", not the file name, so even a name that looks like an asset is treated
  // as unknown and gets the menu melody.
  audio.play_music("menu.ogg");
  EXPECT_TRUE(rig.asked.empty());
  EXPECT_TRUE(audio.has_cached_sfx("../../etc/passwd"));
  EXPECT_EQ(audio.sfx_stream("../../etc/passwd")->samples.size(), 1764u);
  EXPECT_TRUE(audio.has_cached_music("menu.ogg"));
  EXPECT_EQ(audio.music_stream("menu.ogg")->samples, audio.generate_music("menu").samples);

  audio.play_sfx("bomb");
  audio.play_music("defeat");
  // Known names do reach the reader, each with one path and in call order. This shows that the
  // empty list above came from the names and not from a reader that was never connected.
  EXPECT_EQ(rig.asked, (std::vector<std::string>{"audio/sfx/bomb.wav", "audio/music/defeat.ogg"}));
}

TEST(AudioManager, gives_every_voice_back_when_it_goes) {
  eng::Mixer mixer;
  {
    AudioManager audio(mixer, AudioSwitches{});
    audio.play_music("menu");
    audio.play_sfx("click");
    // The service holds a voice for music and one for each pool player, nine in total, although
    // only one effect was played.
    EXPECT_EQ(mixer.voice_count(), 1 + AudioManager::SFX_POOL_SIZE);
  }
  // The mixer lives longer than the service here, as it must: the voices are handed back to it
  // when the service is destroyed.
  EXPECT_EQ(mixer.voice_count(), 0);
}

// Only a real boolean in a record counts. A missing field, a number, a text or a record of another
// type leaves that switch on, so a damaged settings entry does not silence the game.
TEST(AudioManager, reads_its_switches_from_the_settings_record) {
  struct Case {
    const char* name;
    const char* settings;
    bool music, sound;
  };
  const Case cases[] = {
      {"both set", R"({"music": false, "sound": true})", false, true},
      {"sound off", R"({"sound": false})", true, false},
      {"empty record", "{}", true, true},
      {"wrong types", R"({"music": 0, "sound": "off"})", true, true},
      {"not an object", "[false, false]", true, true},
      {"missing", "null", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Parsing is asked not to throw, so a typing error in the table would show up as a failed
    // check and not as an exception.
    const AudioSwitches s = read_audio_switches(nlohmann::json::parse(c.settings, nullptr, false));
    EXPECT_EQ(s.music_enabled, c.music);
    EXPECT_EQ(s.sound_enabled, c.sound);
  }
}

// The same reading through the interface that the save implements, with an unrelated field in the
// record to show that it is ignored.
TEST(AudioManager, reads_its_switches_through_the_settings_access_of_the_save) {
  struct FakeSettings : SettingsAccess {
    nlohmann::json record;
    nlohmann::json read_settings() const override { return record; }
    void store_settings(nlohmann::json settings) override { record = std::move(settings); }
  } settings;
  settings.record = {{"music", false}, {"sound", false}, {"language", "ru"}};
  const AudioSwitches s = read_audio_switches(settings);
  EXPECT_FALSE(s.music_enabled);
  EXPECT_FALSE(s.sound_enabled);
}

}  // namespace
}  // namespace vx
