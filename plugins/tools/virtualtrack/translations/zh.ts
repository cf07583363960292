<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>ClearTracksCmd</name>
    <message>
        <source>Clear Tracks</source>
        <translation>清除轨道</translation>
    </message>
</context>
<context>
    <name>DrawCurveTrackCmd</name>
    <message>
        <source>Draw Curve Track</source>
        <translation>绘制曲线轨道</translation>
    </message>
</context>
<context>
    <name>DrawLineTrackCmd</name>
    <message>
        <source>Draw Line Track</source>
        <translation>绘制直线轨道</translation>
    </message>
</context>
<context>
    <name>EraseTrackCmd</name>
    <message>
        <source>Erase Track</source>
        <translation>擦除轨道</translation>
    </message>
</context>
<context>
    <name>MoveByTrack</name>
    <message>
        <source>Navigate by Track</source>
        <translation>沿轨道导航</translation>
    </message>
    <message>
        <source>The robot did not move along its tracks: %1</source>
        <translation>机器人未能沿轨道移动：%1</translation>
    </message>
</context>
<context>
    <name>MoveTrackCmd</name>
    <message>
        <source>Move Track</source>
        <translation>移动轨道</translation>
    </message>
    <message>
        <source>Tracks: %1</source>
        <translation>轨道：%1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Draw
Line Track</source>
        <translation>绘制
直线轨道</translation>
    </message>
    <message>
        <source>Draw
Curve Track</source>
        <translation>绘制
曲线轨道</translation>
    </message>
    <message>
        <source>Select
Track</source>
        <translation>选择
轨道</translation>
    </message>
    <message>
        <source>Move
Track</source>
        <translation>移动
轨道</translation>
    </message>
    <message>
        <source>Erase
Track</source>
        <translation>擦除
轨道</translation>
    </message>
    <message>
        <source>Clear
Tracks</source>
        <translation>清除
轨道</translation>
    </message>
    <message>
        <source>Virtual Track
Aided Navigation</source>
        <translation>虚拟轨道
辅助导航</translation>
    </message>
    <message>
        <source>Navigate by Track</source>
        <translation>沿轨道导航</translation>
    </message>
    <message>
        <source>Virtual Track</source>
        <translation>虚拟轨道</translation>
    </message>
</context>
<context>
    <name>RobotLinesLayer</name>
    <message>
        <source>Virtual Track</source>
        <translation>虚拟轨道</translation>
    </message>
</context>
<context>
    <name>VirtualTrackPlugin</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Virtual track cross or near the obstacle</source>
        <translation>虚拟轨道穿过或靠近障碍物</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VirtualTrackPlugin</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Virtual track cross or near the obstacle</source>
        <translation>虚拟轨道穿过或靠近障碍物</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
</TS>
