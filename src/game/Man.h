#pragma once
// The mascot beside the score panel (variant "3"): a skeletal stand-in that idles for as
// long as it lives and reacts by name. Idles are "daiji2" or "daiji3", every tenth one the
// longer "daiji4"; each animation that ends starts the next idle. The happy "xinfen1" (a tap
// on the mascot plays it) is never cut by an idle: while it plays, idles wait for its end.
// The idles' random pick is decoration: it never moves the rules' random numbers.
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace UI {

class Man : public Engine::Component {
 public:
  static constexpr const char* SkeletonPath = "Images3/Man/man";

  // Subscribes to the skeleton's completions (once; the listener holds the mascot weakly)
  // and plays an idle.
  void StartShow();
  void ShowDaiji();
  void ShowKun();
  void ShowNewBest();
  void ShowJuSang();
  void ShowXingFen();
  // Plays the animation once on track 0, unless a reaction that idles must not cut is on.
  void ShowAnimByName(std::string_view animName);

  int DaijiCount() const { return _daijiCount; }
  bool IsDoing() const { return _isDoing; }
  Engine::SkeletonAnimation* Skeleton() const;

  // The mascot on root (its rectangle is the tap area): the skeletal view from
  // SkeletonPath, this component, and a tap that cheers it up.
  static Man* Build(Engine::GameObject& root);

 protected:
  // The scene starts the idles on the mascot's first frame.
  void Start() override { StartShow(); }

 private:
  void OnComplete(std::string_view name);

  int _daijiCount = 0;
  bool _isDoing = false;
  int _completeToken = 0;
};

}  // namespace UI
