#pragma once

// Registers every class the app's storyboards, nibs and entry make by name: the platform's
// first, then the app's own. Also adds the platform's automation channel to the launch.
void registerAppClasses();
