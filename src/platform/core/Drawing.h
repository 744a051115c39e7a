#pragma once
// Whether anything draws an engine's scene. A headless run that only plays (the scenario runner,
// the bot, the benchmarks) declares that nothing does, and the work that serves only the picture
// is skipped: particles are born, age and die as before but stay where they were born, figures'
// hands do not reach for their rifles, effects take no pictures of the scene. Nothing the game
// decides may read it, so a run plays the same either way. A window draws, whatever was declared.
namespace eng {

class Engine;

bool nothingDraws(const Engine& e);
void setNothingDraws(Engine& e, bool nothing);

}  // namespace eng
