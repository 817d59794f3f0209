#pragma once
void BlockMove();
void InsertCommentLine();
