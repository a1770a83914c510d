#pragma once
// The two clip tables, addressed by number: sound effects (4 coin, 5 pick-up,
// 7 button click, 8 panel opening, ...) and music (0 the background music).
// Read from the data asset "AudioCollection" on first use and kept for the run.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/Json.h"

class AudioCollection {
  public:
    // How a clip is written in the data asset.
    struct ClipEntry {
        std::string name;
        float length = 0.f;  // seconds
        ENGINE_JSON_FIELDS(ClipEntry, name, length)
    };

    std::vector<engine::AudioClipPtr> sfxClips;
    std::vector<engine::AudioClipPtr> musicClips;

    // Loaded on first use; a missing or damaged asset is logged once and
    // leaves both tables empty, so every lookup gives no clip.
    static AudioCollection& Instance();
    // Builds the tables from entries as the asset lists them (empty names give no clip).
    static AudioCollection FromEntries(const std::vector<ClipEntry>& sfx,
                                       const std::vector<ClipEntry>& music);

    // No clip for a number beyond the table.
    engine::AudioClipPtr GetSFXClip(int index) const { return At(sfxClips, index); }
    engine::AudioClipPtr GetMusicClip(int index) const { return At(musicClips, index); }
    // The first clip of that name, or none.
    engine::AudioClipPtr GetSFXClip(std::string_view name) const { return Named(sfxClips, name); }
    engine::AudioClipPtr GetMusicClip(std::string_view name) const {
        return Named(musicClips, name);
    }

  private:
    static engine::AudioClipPtr At(const std::vector<engine::AudioClipPtr>& table, int index);
    static engine::AudioClipPtr Named(const std::vector<engine::AudioClipPtr>& table,
                                      std::string_view name);
};
