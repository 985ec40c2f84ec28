#pragma once

class CRecording;

// Integrated loudness in LUFS as ITU-R BS.1770 measures it: K-weighted, in blocks of 400 ms
// that overlap by 75 %, gated at -70 LUFS and then at 10 LU under the level of what passed.
// Every channel weighs 1 (left, right or mono). An effect shorter than one block counts as
// one block padded with silence, which is how it sounds in a quiet game.
double IntegratedLoudness(const CRecording& recording);

// The loudest single 400 ms block, in LUFS.
double MaxMomentaryLoudness(const CRecording& recording);
