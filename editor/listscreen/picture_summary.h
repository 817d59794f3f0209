#pragma once
// Puts a GIF picture's width, height and colour count before the working
// entry's description.
void PictureSummary();
