/*
 * Holds eleven flags that all start false, and lists them once in Fields, which hands each stored
 * name and its flag to a visitor.
 */
#pragma once
// One-time analytics flags for the whole install, stored under "AF" by whoever sets one.
#include "data/RecordJson.h"

namespace Manager {

class AFData {
 public:
  bool guide_end = false;
  bool level_2 = false;
  bool level_3 = false;
  bool level_4 = false;
  bool level_5 = false;
  bool level_6 = false;
  bool level_8 = false;
  bool video_reward = false;
  bool setting_click = false;
  bool setting_sound = false;
  bool setting_replay_click = false;

  // Self can be const or not, so one list serves visitors that read and visitors that write. A
  // flag left out here is not visited.
  template <typename Self, typename Visit>
  static void Fields(Self& s, Visit& v) {
    v("guide_end", s.guide_end);
    v("level_2", s.level_2);
    v("level_3", s.level_3);
    v("level_4", s.level_4);
    v("level_5", s.level_5);
    v("level_6", s.level_6);
    v("level_8", s.level_8);
    v("video_reward", s.video_reward);
    v("setting_click", s.setting_click);
    v("setting_sound", s.setting_sound);
    v("setting_replay_click", s.setting_replay_click);
  }
};

}  // namespace Manager
