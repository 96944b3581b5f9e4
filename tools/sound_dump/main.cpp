// sound_dump: writes every synthesised effect and melody of the game as a 16-bit WAV file into a
// folder, so they can be checked by ear and in an audio editor.
//   sound_dump <folder>     ->  <folder>/sfx_click.wav ... <folder>/music_menu.wav ...
#include "engine/audio/audio_codec.h"
#include "engine/audio/mixer.h"
#include "game/core/audio_manager.h"
#include "tools/probe_support/tool_args.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

bool dump(const std::filesystem::path& folder, const std::string& file, const eng::AudioStream& stream) {
  const std::filesystem::path path = folder / file;
  if (!write_file(path, eng::encode_wav(stream))) {
    std::fprintf(stderr, "sound_dump: could not write %s\n", path.string().c_str());
    return false;
  }
  std::printf("%-24s %6zu samples  %.3f s%s\n", file.c_str(), stream.samples.size(), stream.duration_seconds(),
              stream.loop ? "  (loops)" : "");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* USAGE = "usage: sound_dump <folder>   writes every effect and melody as a WAV file there\n";
  if (const auto stop = vx::tool::answer_help_and_unknown(argc, argv, "sound_dump", USAGE, {})) return *stop;
  if (argc != 2) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "sound_dump: could not create %s: %s\n", folder.string().c_str(), ec.message().c_str());
    return 1;
  }
  // No asset reader: every sound comes from the synthesiser.
  eng::Mixer mixer;
  vx::AudioManager audio(mixer, vx::AudioSwitches{});
  bool ok = true;
  for (const auto& [name, path] : vx::AudioManager::SFX_PATHS) {
    ok = dump(folder, "sfx_" + std::string(name) + ".wav", audio.generate_sfx(name)) && ok;
  }
  ok = dump(folder, "sfx_other.wav", audio.generate_sfx("other")) && ok;
  for (const auto& [name, path] : vx::AudioManager::MUSIC_PATHS) {
    ok = dump(folder, "music_" + std::string(name) + ".wav", audio.generate_music(name)) && ok;
  }
  return ok ? 0 : 1;
}
