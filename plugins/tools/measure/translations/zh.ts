<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MeasureToolCmd</name>
    <message>
        <source>Measure
Tool</source>
        <translation>测量
工具</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Measure Tool</source>
        <translation>测量工具</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::MeasureToolWidget</name>
    <message>
        <source>Measure Tool</source>
        <translation>测量工具</translation>
    </message>
    <message>
        <source>Pick Start
and End</source>
        <translation>选取
起点和终点</translation>
    </message>
    <message>
        <source>StartX</source>
        <translation>起点 X</translation>
    </message>
    <message>
        <source>StartY</source>
        <translation>起点 Y</translation>
    </message>
    <message>
        <source>EndX</source>
        <translation>终点 X</translation>
    </message>
    <message>
        <source>EndY</source>
        <translation>终点 Y</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Theta</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>选取</translation>
    </message>
    <message>
        <source>Calc</source>
        <translation>计算</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>endX</source>
        <translation>终点 X</translation>
    </message>
    <message>
        <source>endY</source>
        <translation>终点 Y</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>theta</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>startX</source>
        <translation>起点 X</translation>
    </message>
    <message>
        <source>startY</source>
        <translation>起点 Y</translation>
    </message>
    <message>
        <source>%1 has not been input.</source>
        <translation>%1 尚未输入。</translation>
    </message>
</context>
</TS>
