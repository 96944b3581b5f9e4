// A player owns one voice of the mixer for its whole life and hands it back when it goes.
#include "engine/audio/audio_player.h"

namespace eng {

namespace {
// Passes requests on to one mixer voice, which holds the stream and the playing state; the volume
// is also remembered here. The mixer must outlive the player, because the destructor still calls
// it. Once moved from, a player has no mixer and its calls no longer reach a voice.
const AudioStreamRef NO_STREAM;
}

AudioPlayer::AudioPlayer(Mixer& mixer, float volume_db)
    : _mixer(&mixer), _voice(mixer.create_voice()), _volume_db(volume_db) {
  _mixer->set_gain_db(_voice, volume_db);
}

AudioPlayer::~AudioPlayer() {
  if (_mixer != nullptr) _mixer->release_voice(_voice);
}

AudioPlayer::AudioPlayer(AudioPlayer&& other) noexcept
    : _mixer(other._mixer), _voice(other._voice), _volume_db(other._volume_db) {
  // Otherwise both destructors would release the same voice.
  other._mixer = nullptr;
}

void AudioPlayer::set_stream(AudioStreamRef stream) {
  if (_mixer != nullptr) _mixer->set_stream(_voice, std::move(stream));
}

void AudioPlayer::set_volume_db(float volume_db) {
  _volume_db = volume_db;
  if (_mixer != nullptr) _mixer->set_gain_db(_voice, volume_db);
}

void AudioPlayer::play() {
  if (_mixer != nullptr) _mixer->play(_voice);
}

void AudioPlayer::stop() {
  if (_mixer != nullptr) _mixer->stop(_voice);
}

const AudioStreamRef& AudioPlayer::stream() const {
  return _mixer != nullptr ? _mixer->stream(_voice) : NO_STREAM;
}

bool AudioPlayer::is_playing() const { return _mixer != nullptr && _mixer->is_playing(_voice); }

}  // namespace eng
